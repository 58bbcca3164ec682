/*
 * Checks three number formatters against exact strings, mostly through tables of inputs and
 * expected texts. Each formatter writes into the caller's buffer, bounded by the size passed, and
 * returns text that can be compared directly. Money and counts are grouped in thousands while
 * prices are not, and exact halves round up in all three.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/format.h"

namespace {

TEST(FormatTest, Money)
{
    struct money_case {
        float amount;
        int32_t dollar;
        const char* text;
    };
    // The dollar sign comes with a flag of 1; the rows with 0 and 2 show it left out. A negative
    // amount loses its sign, and 999.999 rounds up to a fourth digit, which needs a comma.
    const money_case cases[] = {
        {1234.5f, 1, "$1,234.50"},
        {1234.5f, 0, "1,234.50"},
        {1234.5f, 2, "1,234.50"},
        {999.99f, 1, "$999.99"},
        {1000000.0f, 1, "$1,000,000.00"},
        {0.25f, 1, "$0.25"},
        {0.05f, 1, "$0.05"},
        {0.0f, 1, "$0.00"},
        {-12.34f, 1, "$12.34"},
        {100.0f, 1, "$100.00"},
        {1000.0f, 1, "$1,000.00"},
        {123456.78f, 1, "$123,456.78"},
        {2104637.25f, 1, "$2,104,637.25"},
        {100000000.0f, 1, "$100,000,000.00"},
        {999.999f, 1, "$1,000.00"},
        {0.004f, 1, "$0.00"},
        {0.006f, 1, "$0.01"},
        // Exact halves round up, not to even.
        {0.125f, 1, "$0.13"},
        {1234.625f, 1, "$1,234.63"},
    };
    for (const money_case& k : cases) {
        char out[FORMAT_TEXT_MAX];
        EXPECT_STREQ(format_money(out, sizeof out, k.amount, k.dollar), k.text)
            << k.amount << " flag " << k.dollar;
    }
}

TEST(FormatTest, Count)
{
    struct count_case {
        float value;
        const char* text;
    };
    const count_case cases[] = {
        {15000.0f, "15,000"}, {333.0f, "333"}, {1234567.0f, "1,234,567"},
        {999.0f, "999"},      {1000.0f, "1,000"}, {0.0f, "0"},
        {999.5f, "1,000"},    {0.4f, "0"},      {2.5f, "3"},
    };
    for (const count_case& k : cases) {
        char out[FORMAT_TEXT_MAX];
        EXPECT_STREQ(format_count(out, sizeof out, k.value), k.text) << k.value;
    }
}

TEST(FormatTest, Price)
{
    struct price_case {
        float value;
        const char* text;
    };
    const price_case cases[] = {
        {12.5f, "12.50"}, {1.0f, "1.00"}, {25.0f, "25.00"}, {3.456f, "3.46"}, {1234.5f, "1234.50"}, {1.125f, "1.13"},
    };
    for (const price_case& k : cases) {
        char out[FORMAT_TEXT_MAX];
        EXPECT_STREQ(format_price(out, sizeof out, k.value), k.text) << k.value;
    }
}

TEST(FormatTest, WritesStayInsideTheBuffer)
{
    char out[8];
    memset(out, 'x', sizeof out);
    // The size counts the terminator: 6 leaves room for five characters and a zero at out[5], so
    // out[6] must keep its x.
    format_money(out, 6, 1234567.0f, 1);
    EXPECT_STREQ(out, "$1,23");
    EXPECT_EQ(out[6], 'x');
    format_count(out, 4, 1234567.0f);
    EXPECT_STREQ(out, "1,2");
    format_price(out, 3, 12.5f);
    EXPECT_STREQ(out, "12");
    // The largest float still fits the documented room.
    char wide[FORMAT_TEXT_MAX];
    // The largest float has 39 digits before the point; with 12 commas, the dollar sign and ".00"
    // that makes 55 characters and a terminator.
    format_money(wide, sizeof wide, 3.4028235e38f, 1);
    EXPECT_EQ(wide[0], '$');
    EXPECT_EQ(std::string(wide).substr(std::string(wide).size() - 3), ".00");
}

}  // namespace
