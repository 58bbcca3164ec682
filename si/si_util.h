#pragma once
// Small services every module uses: zeroed allocation, the error report,
// binary file wrappers and the two-decimal number text.
#include <cstddef>
#include <cstdint>
#include <cstdio>

// A block of size zero bytes, or null when memory is exhausted. The module
// name and line are accepted for diagnostics only.
void* si_alloc(size_t size, const char* module, int line);
void si_free(void* block);

// Tests: from the count-th allocation on (1 = the next), every one fails,
// as on a machine out of memory; 0 lets them succeed again.
void si_alloc_fail_from(uint32_t count);

#define SI_ALLOC(type) static_cast<type*>(si_alloc(sizeof(type), __FILE__, __LINE__))

// Reports a problem ("module:function:problem"). Each distinct text is written
// once to standard error, so an operator sees which file is missing without a
// report repeated every frame flooding the log. The program goes on.
void si_report(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Counts a problem as si_report does without writing it: for what follows
// from a fault already written with its file's name, such as drawing the
// picture whose file was missing, so the operator reads one line per fault.
void si_report_quietly(const char* format, ...) __attribute__((format(printf, 1, 2)));
// How often the exact text has been reported since the last reset (tests).
int si_report_seen(const char* text);
uint32_t si_report_total(void);
void si_report_reset(void);

enum {
    SI_FILE_APPEND = 1,
    SI_FILE_READ = 2
};

// Bit 0 wins: 1 or 3 appends, 2 reads, 0 writes (creating or truncating).
FILE* si_file_open(const char* name, uint32_t flags);
void si_file_close(FILE* stream);
// Both ignore a null stream. Short transfers go unnoticed; the bytes not read
// keep their previous content.
void si_file_write(FILE* stream, const void* bytes, size_t count);
void si_file_read(FILE* stream, void* bytes, size_t count);

// Writes value with exactly two decimals ("0.50", "100.00"): the exact
// expansion taken to 17 significant digits and rounded half up at the
// second decimal; infinity and NaN write "0.00". size is the room in text,
// at least 13 for every value the game passes.
// Kept off the si_ pattern: the name the rest of the game and its documents know it by.
char* format_decimal(char* text, size_t size, float value);

// Room for the digits of any float with two decimals and a terminator.
enum { SI_DECIMAL_DIGITS_MAX = 50 };
// The decimal digits of |value| rounded half up at the given number of
// decimals, without point or sign, at least decimals + 1 of them and no
// leading zero beyond that; a value that is not a finite number gives zeros.
// out holds SI_DECIMAL_DIGITS_MAX bytes; returns the count.
int si_decimal_digits(char* out, double value, int decimals);

// Copies at most size - 1 bytes of src and always terminates dst.
void si_copy_text(char* dst, size_t size, const char* src);
