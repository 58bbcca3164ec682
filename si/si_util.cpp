#include "si_util.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

void* si_alloc(size_t size, const char* module, int line)
{
    (void)module;
    (void)line;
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

void si_report(const char* format, ...)
{
    char text[REPORT_TEXT];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    s_report_total++;
    for (int i = 0; i < s_nreports; i++) {
        if (strcmp(s_reports[i].text, text) == 0) {
            s_reports[i].count++;
            return;
        }
    }
    if (s_nreports < REPORT_SLOTS) {
        copy_text(s_reports[s_nreports].text, REPORT_TEXT, text);
        s_reports[s_nreports].count = 1;
        s_nreports++;
    }
    fprintf(stderr, "bourselo: %s\n", text);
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

char* format_decimal(char* text, size_t size, float value)
{
    double v = value;
    // Infinity and NaN print without an exponent, so there are no digits to
    // round; a price gone bad must not take the kiosk down with it.
    if (!std::isfinite(v)) {
        copy_text(text, size, "0.00");
        return text;
    }
    int negative = v < 0.0;
    if (negative) {
        v = -v;
    }
    // 17 significant digits, as the standard fixed-point conversion sees the
    // number before it rounds at the second decimal.
    char sci[40];
    snprintf(sci, sizeof sci, "%.16e", v);
    char digits[24];
    int nd = 0;
    for (const char* p = sci; *p && *p != 'e'; p++) {
        if (*p >= '0' && *p <= '9') {
            digits[nd++] = *p;
        }
    }
    int point = atoi(strchr(sci, 'e') + 1) + 1;  // digits before the point
    // The value in hundredths is the first point + 2 digits, rounded half up
    // on the digit after them.
    int keep = point + 2;
    char cents[64];
    int nc = 0;
    if (keep > 0 && keep < 48) {
        for (int i = 0; i < keep; i++) {
            cents[nc++] = i < nd ? digits[i] : '0';
        }
    }
    if (keep >= 0 && keep < nd && digits[keep] >= '5') {
        int i = nc - 1;
        while (i >= 0 && cents[i] == '9') {
            cents[i--] = '0';
        }
        if (i >= 0) {
            cents[i]++;
        } else {
            memmove(cents + 1, cents, nc);
            cents[0] = '1';
            nc++;
        }
    }
    // At least three digits, so there is a whole part and two decimals.
    while (nc < 3) {
        memmove(cents + 1, cents, nc);
        cents[0] = '0';
        nc++;
    }
    int lead = 0;
    while (lead < nc - 3 && cents[lead] == '0') {
        lead++;
    }
    int nonzero = 0;
    for (int i = 0; i < nc; i++) {
        nonzero |= cents[i] != '0';
    }
    char out[80];
    int no = 0;
    if (negative && nonzero) {
        out[no++] = '-';
    }
    for (int i = lead; i < nc - 2; i++) {
        out[no++] = cents[i];
    }
    out[no++] = '.';
    out[no++] = cents[nc - 2];
    out[no++] = cents[nc - 1];
    out[no] = 0;
    copy_text(text, size, out);
    return text;
}

void copy_text(char* dst, size_t size, const char* src)
{
    if (size == 0) {
        return;
    }
    size_t n = strnlen(src, size - 1);
    memcpy(dst, src, n);
    dst[n] = 0;
}
