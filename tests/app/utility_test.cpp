// The small services under everything: count-down timers on the calendar
// clock, the file wrappers, the two-decimal text, the game's generator and
// the millisecond wait.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/headless.h"
#include "si/si_rand.h"
#include "si/si_timer.h"
#include "si/si_util.h"
#include "si/si_wait.h"

namespace {

TEST(Timer, ThreeSecondCountDownReachesZeroAsTheSecondsChange)
{
    headless_set_calendar(1000);
    si_timer* t = si_timer_create(3, SI_TIMER_DOWN);
    ASSERT_NE(t, nullptr);
    si_timer_update(t);
    si_timer_update(t);  // still the same second
    EXPECT_EQ(t->count, 3);
    for (int want : {2, 1, 0, -1}) {
        headless_set_calendar(t->last + 1);
        si_timer_update(t);
        EXPECT_EQ(t->count, want);
    }
    si_timer_destroy(t);
}

TEST(Timer, AClockSetBackRaisesACountDownAndLowersACountUp)
{
    headless_set_calendar(5000);
    si_timer* down = si_timer_create(30, SI_TIMER_DOWN);
    si_timer* up = si_timer_create(30, 0);
    ASSERT_TRUE(down && up);
    headless_set_calendar(4990);
    si_timer_update(down);
    si_timer_update(up);
    EXPECT_EQ(down->count, 40);
    EXPECT_EQ(up->count, 20);
    headless_set_calendar(4992);
    si_timer_update(down);
    EXPECT_EQ(down->count, 38);
    si_timer_destroy(down);
    si_timer_destroy(up);
}

TEST(Files, BitZeroAppendsWhateverBitOneSays)
{
    for (uint32_t flags : {static_cast<uint32_t>(SI_FILE_APPEND), 3u}) {
        FILE* f = si_file_open("append.bin", 0);
        ASSERT_NE(f, nullptr);
        si_file_write(f, "abc", 3);
        si_file_close(f);
        f = si_file_open("append.bin", flags);
        ASSERT_NE(f, nullptr);
        si_file_write(f, "de", 2);
        si_file_close(f);
        char got[8] = {0};
        f = si_file_open("append.bin", SI_FILE_READ);
        ASSERT_NE(f, nullptr);
        si_file_read(f, got, 7);
        si_file_close(f);
        EXPECT_STREQ(got, "abcde") << "flags " << flags;
    }
    // Writing again truncates.
    FILE* f = si_file_open("append.bin", 0);
    si_file_close(f);
    f = si_file_open("append.bin", SI_FILE_READ);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(fgetc(f), EOF);
    si_file_close(f);
}

TEST(Files, AShortReadKeepsTheRestOfTheBuffer)
{
    unsigned char data[100];
    for (int i = 0; i < 100; i++) {
        data[i] = static_cast<unsigned char>(i + 1);
    }
    FILE* f = si_file_open("short.bin", 0);
    si_file_write(f, data, sizeof data);
    si_file_close(f);
    unsigned char buffer[640];
    memset(buffer, 0xAB, sizeof buffer);
    f = si_file_open("short.bin", SI_FILE_READ);
    si_file_read(f, buffer, sizeof buffer);
    si_file_close(f);
    EXPECT_EQ(memcmp(buffer, data, 100), 0);
    for (int i = 100; i < 640; i++) {
        ASSERT_EQ(buffer[i], 0xAB) << i;
    }
    // A missing file gives a null stream, which every wrapper ignores.
    FILE* none = si_file_open("no/such/file.bin", SI_FILE_READ);
    EXPECT_EQ(none, nullptr);
    si_file_read(none, buffer, 10);
    si_file_write(none, buffer, 10);
    si_file_close(none);
    EXPECT_EQ(buffer[0], 1);
}

TEST(FormatDecimal, TwoDecimalsRoundedHalfUp)
{
    struct sample {
        float value;
        const char* text;
    };
    const sample table[] = {
        {0.0f, "0.00"},   {0.5f, "0.50"},   {1.0f, "1.00"},     {12.5f, "12.50"},
        {3.456f, "3.46"}, {25.0f, "25.00"}, {99.999f, "100.00"},
        // Exact halves go up, where printf's "%.2f" would round to even.
        {0.125f, "0.13"}, {24.625f, "24.63"},
        // The nearest float lies just below the half and stays down.
        {2.675f, "2.67"},
        // No digits to round: a fixed text instead of a crash.
        {INFINITY, "0.00"}, {-INFINITY, "0.00"}, {NAN, "0.00"},
    };
    for (const sample& s : table) {
        char text[16];
        EXPECT_STREQ(format_decimal(text, sizeof text, s.value), s.text) << s.value;
    }
}

TEST(FormatDecimal, StaysInsideTheRoomItIsGiven)
{
    char text[8];
    memset(text, '#', sizeof text);
    EXPECT_STREQ(format_decimal(text, 4, 12.5f), "12.");
    EXPECT_EQ(text[4], '#');
    // The largest float has 39 whole digits.
    char small[13];
    EXPECT_EQ(strlen(format_decimal(small, sizeof small, FLT_MAX)), 12u);
}

TEST(Random, SeedOneGivesTheKnownSequence)
{
    // state = state x 214013 + 2531011, bits 16 to 30: worked out by hand
    // from the formula, not by running the generator.
    si_srand(1);
    for (int want : {41, 18467, 6334, 26500, 19169}) {
        EXPECT_EQ(si_rand(), want);
    }
    si_srand(12345);
    for (int want : {7584, 19164, 25795}) {
        EXPECT_EQ(si_rand(), want);
    }
    EXPECT_EQ(si_rand_state(), 3837989202u);
}

TEST(Wait, EndsAtTheFirstReadingAtOrPastTheBoundEvenAcrossTheWrap)
{
    struct wait_case {
        uint32_t start;
        uint32_t now;
        uint32_t ms;
    };
    const wait_case table[] = {
        {100, 100, 30},
        {100, 129, 30},               // one millisecond left: watched, not slept
        {100, 130, 30},               // already there: no sleep at all
        {100, 190, 30},               // long past
        {4294967290u, 4294967290u, 17},  // through 4294967295 to 0
        {4294967295u, 3, 17},            // started just before the wrap
    };
    for (const wait_case& c : table) {
        headless_reset();
        headless_set_time(c.now);
        si_wait_until(c.start, c.ms);
        uint32_t elapsed_before = c.now - c.start;
        uint32_t end = timeGetTime() - c.start;
        EXPECT_EQ(end, elapsed_before >= c.ms ? elapsed_before : c.ms) << c.start << " " << c.now;
        EXPECT_LE(headless_yield_calls(), 1u);
        if (elapsed_before >= c.ms) {
            EXPECT_EQ(headless_sleep_calls(), 0u);
        }
    }
}

}  // namespace
