#pragma once
// The texts of the game's numbers: money with thousands commas, share counts
// and prices. The high-score files store format_money's output, so changing
// it changes the file format.
#include <cstddef>
#include <cstdint>

// None shows a sign: callers that need one add it. Each writes at most size
// bytes, always terminated, and returns out.

// "$1,234.50" with dollar 1, "1,234.50" with any other value.
char* format_money(char* out, size_t size, float amount, int32_t dollar);
// "15,000": the whole number, rounded.
char* format_count(char* out, size_t size, float value);
// "12.50": two decimals, no commas.
char* format_price(char* out, size_t size, float value);

// Room for every float each of them can write, terminator included.
enum {
    FORMAT_TEXT_MAX = 64
};
