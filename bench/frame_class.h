#pragma once
// Frames sorted into the frame loop's pacing classes by how long they
// lasted, from one frame's first clock reading to the next one's, so a
// recorded session and the minimal pacing program are judged alike.
#include <cstdint>
#include <cstdio>

// 16.67, 33.33, 50 and 66.67 ms (or longer).
enum { FRAME_CLASSES = 4 };

struct frame_histogram {
    uint32_t count[FRAME_CLASSES];
};

// The class of a frame that lasted ms whole milliseconds: a frame ends at
// the first reading at or past 17, 34, 50 or 67 ms.
int frame_class_of(uint32_t ms);
void frame_histogram_add(frame_histogram* h, uint32_t ms);
uint32_t frame_histogram_total(const frame_histogram* h);
// The share, in %, of frames outside the class index expected.
double frame_histogram_outside(const frame_histogram* h, int expected);
// One line: the label, the frames in each class and the share outside.
void frame_histogram_print(FILE* out, const char* label, const frame_histogram* h, int expected);
