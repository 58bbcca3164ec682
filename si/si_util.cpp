#include "si_util.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

static uint32_t s_alloc_fail_from;

void si_alloc_fail_from(uint32_t count)
{
    s_alloc_fail_from = count;
}

void* si_alloc(size_t size, const char* module, int line)
{
    (void)module;
    (void)line;
    // With 3 set, two calls succeed and the third brings the counter to 0; putting it back to 1
    // makes each later call fail too.
    if (s_alloc_fail_from > 0 && --s_alloc_fail_from == 0) {
        s_alloc_fail_from = 1;
        return nullptr;
    }
    // calloc may return null for zero bytes, which callers would take for exhausted memory, so one
    // byte is asked for.
    return calloc(1, size ? size : 1);
}

void si_free(void* block)
{
    free(block);
}

// Distinct texts seen so far. A full table still counts the total, and
// writes texts it can no longer remember, which only happens when something
// reports hundreds of different problems.
enum { REPORT_SLOTS = 256, REPORT_TEXT = 192 };

struct report_slot {
    char text[REPORT_TEXT];
    int count;
};

static report_slot s_reports[REPORT_SLOTS];
static int s_nreports;
static uint32_t s_report_total;

static void report(int write, const char* format, va_list args)
{
    char text[REPORT_TEXT];
    vsnprintf(text, sizeof text, format, args);
    s_report_total++;
    for (int i = 0; i < s_nreports; i++) {
        if (strcmp(s_reports[i].text, text) == 0) {
            s_reports[i].count++;
            return;
        }
    }
    if (s_nreports < REPORT_SLOTS) {
        si_copy_text(s_reports[s_nreports].text, REPORT_TEXT, text);
        s_reports[s_nreports].count = 1;
        s_nreports++;
    }
    if (write) {
        fprintf(stderr, "bourselo: %s\n", text);
    }
}

void si_report(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    report(1, format, args);
    va_end(args);
}

void si_report_quietly(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    report(0, format, args);
    va_end(args);
}

int si_report_seen(const char* text)
{
    for (int i = 0; i < s_nreports; i++) {
        if (strcmp(s_reports[i].text, text) == 0) {
            return s_reports[i].count;
        }
    }
    return 0;
}

uint32_t si_report_total(void)
{
    return s_report_total;
}

void si_report_reset(void)
{
    s_nreports = 0;
    s_report_total = 0;
}

FILE* si_file_open(const char* name, uint32_t flags)
{
    const char* mode = "wb";
    if (flags & SI_FILE_APPEND) {
        mode = "ab";
    } else if (flags & SI_FILE_READ) {
        mode = "rb";
    }
    return fopen(name, mode);
}

void si_file_close(FILE* stream)
{
    if (stream) {
        fclose(stream);
    }
}

void si_file_write(FILE* stream, const void* bytes, size_t count)
{
    if (stream) {
        fwrite(bytes, 1, count, stream);
    }
}

void si_file_read(FILE* stream, void* bytes, size_t count)
{
    if (stream) {
        size_t got = fread(bytes, 1, count, stream);
        (void)got;
    }
}

// The first 17 significant digits of |value| into sig (a value that is
// not finite reads as zero); returns how many, and sets *point to the
// number of digits before the decimal point.
static int decimal_significant(char sig[17], double value, int* point)
{
    double v = std::fabs(value);
    if (!std::isfinite(v)) {
        v = 0.0;
    }
    char sci[40];
    snprintf(sci, sizeof sci, "%.16e", v);
    int nsig = 0;
    const char* p = sci;
    for (; *p && *p != 'e'; p++) {
        if (*p >= '0' && *p <= '9' && nsig < 17) {
            sig[nsig++] = *p;
        }
    }
    *point = (*p == 'e' ? atoi(p + 1) : 0) + 1;
    return nsig;
}

// Adds one to the last of the n digits; returns the new count, one more
// when the carry runs off the front.
static int decimal_round_up(char* out, int n)
{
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
    return n;
}

// Leading zeros down to decimals + 1 digits, so there is always a whole
// digit, and up to it when the value is below the last decimal.
static int decimal_fit_width(char* out, int n, int decimals)
{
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
    return n;
}

// Rounding looks at the first 17 significant digits of the exact expansion,
// as the standard fixed-point conversion does, and rounds half up.
int si_decimal_digits(char* out, double value, int decimals)
{
    char sig[17];
    int point = 0;
    int nsig = decimal_significant(sig, value, &point);
    int keep = point + decimals;
    int n = 0;
    for (int i = 0; i < keep && n < SI_DECIMAL_DIGITS_MAX - 2; i++) {
        out[n++] = i < nsig ? sig[i] : '0';
    }
    if (keep >= 0 && keep < nsig && sig[keep] >= '5') {
        n = decimal_round_up(out, n);
    }
    n = decimal_fit_width(out, n, decimals);
    out[n] = 0;
    return n;
}

char* format_decimal(char* text, size_t size, float value)
{
    char digits[SI_DECIMAL_DIGITS_MAX];
    int n = si_decimal_digits(digits, value, 2);
    bool nonzero = strspn(digits, "0") < static_cast<size_t>(n);
    char out[SI_DECIMAL_DIGITS_MAX + 4];
    snprintf(out, sizeof out, "%s%.*s.%s", value < 0.0f && nonzero ? "-" : "", n - 2, digits,
             digits + n - 2);
    si_copy_text(text, size, out);
    return text;
}

void si_copy_text(char* dst, size_t size, const char* src)
{
    if (size == 0) {
        return;
    }
    size_t n = strnlen(src, size - 1);
    memcpy(dst, src, n);
    dst[n] = 0;
}
