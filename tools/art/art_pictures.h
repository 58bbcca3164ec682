#pragma once
// Every picture the game loads besides the fonts: name, size, colour key and
// the painter that draws it.
#include <cstdint>

#include <cairo.h>

struct art_picture {
    const char* file;
    int width;
    int height;
    uint32_t key_bgr;
    void (*paint)(cairo_t* cr, int w, int h, int arg);
    int arg;
};

// Number of pictures, and picture i (0 <= i < count). The keyboard's caps
// are part of the list.
int art_picture_count(void);
const art_picture* art_picture_at(int index);

// Draws picture i into dir. 1 on success.
int art_picture_write(const char* dir, int index);
