#pragma once
// What a high-score file must hold after any write: exactly 640 bytes, 20
// records whose name and score text end inside their fields, whose name is
// printable, whose text is the score as format_money writes it, and whose
// scores run from best to worst.
#include <cstddef>
#include <cstdint>

// 1 when the bytes are a valid table; else 0 with the first fault (and its
// row) in why.
int soak_table_valid(const uint8_t* bytes, size_t size, char* why, size_t why_size);

// 1 when after is before with one record put in at some row, the rows below
// it moved down one place and the last one dropped: what entering a day
// does, so no row was lost or changed on the way.
int soak_table_follows(const uint8_t* before, const uint8_t* after);
