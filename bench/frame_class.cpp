/*
 * Sorts frame durations into classes by their lower bounds, counts them in a histogram the caller
 * has zeroed, and reports the share outside one class.
 */
#include "frame_class.h"

static const uint32_t CLASS_START[FRAME_CLASSES] = {0, 34, 50, 67};
static const char* const CLASS_NAME[FRAME_CLASSES] = {"16.67", "33.33", "50", "66.67+"};

int frame_class_of(uint32_t ms)
{
    int c = 0;
    // The bounds ascend, so the last one reached wins: 49 ms stays in class 1, 50 ms moves to
    // class 2.
    for (int i = 0; i < FRAME_CLASSES; i++) {
        if (ms >= CLASS_START[i]) {
            c = i;
        }
    }
    return c;
}

void frame_histogram_add(frame_histogram* h, uint32_t ms)
{
    h->count[frame_class_of(ms)]++;
}

uint32_t frame_histogram_total(const frame_histogram* h)
{
    uint32_t n = 0;
    for (uint32_t c : h->count) {
        n += c;
    }
    return n;
}

double frame_histogram_outside(const frame_histogram* h, int expected)
{
    uint32_t n = frame_histogram_total(h);
    // An empty histogram gives 0 here, which avoids dividing by zero below.
    if (n == 0) {
        return 0;
    }
    return 100.0 * (n - h->count[expected]) / n;
}

void frame_histogram_print(FILE* out, const char* label, const frame_histogram* h, int expected)
{
    fprintf(out, "%s: frames %u;", label, frame_histogram_total(h));
    for (int i = 0; i < FRAME_CLASSES; i++) {
        fprintf(out, " %s ms %u%s", CLASS_NAME[i], h->count[i], i + 1 < FRAME_CLASSES ? "," : ";");
    }
    fprintf(out, " outside the %s ms class %.1f %%\n", CLASS_NAME[expected],
            frame_histogram_outside(h, expected));
}
