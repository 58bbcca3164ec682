#include "format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "si/si_util.h"

// The largest float has 39 whole digits; with two decimals, the commas, "$"
// and the terminator a text stays under FORMAT_TEXT_MAX.
enum {
    FORMAT_DIGITS_MAX = 48
};

// The decimal digits of |value|, rounded half up at the given number of
// decimals, without point or sign, and at least decimals + 1 of them. As in
// the engine's two-decimal text, rounding looks at the first 17 significant
// digits of the exact expansion, so a price shows the same cents on the
// graph's label and in the certificate.
static int format_digits(char* out, double value, int decimals)
{
    double v = std::fabs(value);
    if (!std::isfinite(v)) {
        v = 0.0;
    }
    char sci[40];
    snprintf(sci, sizeof sci, "%.16e", v);
    char sig[17];
    int nsig = 0;
    const char* p = sci;
    for (; *p && *p != 'e'; p++) {
        if (*p >= '0' && *p <= '9' && nsig < 17) {
            sig[nsig++] = *p;
        }
    }
    int point = (*p == 'e' ? atoi(p + 1) : 0) + 1;  // digits before the point
    int keep = point + decimals;
    int n = 0;
    for (int i = 0; i < keep && n < FORMAT_DIGITS_MAX; i++) {
        out[n++] = i < nsig ? sig[i] : '0';
    }
    if (keep >= 0 && keep < nsig && sig[keep] >= '5') {
        int i = n - 1;
        while (i >= 0 && out[i] == '9') {
            out[i--] = '0';
        }
        if (i >= 0) {
            out[i]++;
        } else {
            memmove(out + 1, out, n);
            out[0] = '1';
            n++;
        }
    }
    // Leading zeros down to decimals + 1 digits, so there is always a whole
    // digit, and up to it when the value is below the last decimal.
    int lead = 0;
    while (lead < n - (decimals + 1) && out[lead] == '0') {
        lead++;
    }
    memmove(out, out + lead, n - lead);
    n -= lead;
    while (n < decimals + 1) {
        memmove(out + 1, out, n);
        out[0] = '0';
        n++;
    }
    out[n] = 0;
    return n;
}

// Writes digits[0..n) with a comma before every group of three counted
// from the right; returns the length written.
static int format_group(char* dst, const char* digits, int n)
{
    int w = 0;
    for (int i = 0; i < n; i++) {
        if (i > 0 && (n - i) % 3 == 0) {
            dst[w++] = ',';
        }
        dst[w++] = digits[i];
    }
    return w;
}

char* format_money(char* out, size_t size, float amount, int32_t dollar)
{
    char digits[FORMAT_DIGITS_MAX + 2];
    int n = format_digits(digits, amount, 2);
    char text[FORMAT_TEXT_MAX + 16];
    int w = 0;
    if (dollar == 1) {
        text[w++] = '$';
    }
    w += format_group(text + w, digits, n - 2);
    text[w++] = '.';
    text[w++] = digits[n - 2];
    text[w++] = digits[n - 1];
    text[w] = 0;
    copy_text(out, size, text);
    return out;
}

char* format_count(char* out, size_t size, float value)
{
    char digits[FORMAT_DIGITS_MAX + 2];
    int n = format_digits(digits, value, 0);
    char text[FORMAT_TEXT_MAX + 16];
    int w = format_group(text, digits, n);
    text[w] = 0;
    copy_text(out, size, text);
    return out;
}

char* format_price(char* out, size_t size, float value)
{
    char digits[FORMAT_DIGITS_MAX + 2];
    int n = format_digits(digits, value, 2);
    char text[FORMAT_TEXT_MAX + 16];
    snprintf(text, sizeof text, "%.*s.%s", n - 2, digits, digits + n - 2);
    copy_text(out, size, text);
    return out;
}
