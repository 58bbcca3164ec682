/*
 * Turns a float into a run of decimal digits without a point, places commas and the point by
 * position in a local buffer, then copies the text out within the caller's size.
 */
#include "format.h"

#include <cstdio>

#include "si/si_util.h"

// Writes digits[0..n) with a comma before every group of three counted
// from the right; returns the length written.
static int format_group(char* dst, const char* digits, int n)
{
    int w = 0;
    for (int i = 0; i < n; i++) {
        // The i > 0 test keeps "123" from becoming ",123"; "15000" gets its comma at i = 2, where
        // 3 digits remain.
        if (i > 0 && (n - i) % 3 == 0) {
            dst[w++] = ',';
        }
        dst[w++] = digits[i];
    }
    return w;
}

char* format_money(char* out, size_t size, float amount, int32_t dollar)
{
    char digits[SI_DECIMAL_DIGITS_MAX];
    int n = si_decimal_digits(digits, amount, 2);
    char text[FORMAT_TEXT_MAX + 16];
    int w = 0;
    if (dollar == 1) {
        text[w++] = '$';
    }
    // The last two digits are the cents: 1234.5 gives "123450", so the first 4 are grouped into
    // "1,234".
    w += format_group(text + w, digits, n - 2);
    text[w++] = '.';
    text[w++] = digits[n - 2];
    text[w++] = digits[n - 1];
    text[w] = 0;
    si_copy_text(out, size, text);
    return out;
}

char* format_count(char* out, size_t size, float value)
{
    char digits[SI_DECIMAL_DIGITS_MAX];
    int n = si_decimal_digits(digits, value, 0);
    char text[FORMAT_TEXT_MAX + 16];
    int w = format_group(text, digits, n);
    // format_group writes no terminator.
    text[w] = 0;
    si_copy_text(out, size, text);
    return out;
}

char* format_price(char* out, size_t size, float value)
{
    char digits[SI_DECIMAL_DIGITS_MAX];
    int n = si_decimal_digits(digits, value, 2);
    char text[FORMAT_TEXT_MAX + 16];
    // The precision n - 2 stops the first part before the decimals: "1250" gives "12.50".
    snprintf(text, sizeof text, "%.*s.%s", n - 2, digits, digits + n - 2);
    si_copy_text(out, size, text);
    return out;
}
