#pragma once
// Bitmap files from the current image folder, loaded at a requested size.
#include <cstdint>

#include "platform/platform.h"
#include "si_types.h"

struct si_image {
    plat_image* bitmap;
    int32_t width;
    int32_t height;
};

// Every loader of the game names the folder ("art") before it loads.
void si_image_set_folder(const char* folder);
// Kept off the si_ pattern: the names the rest of the game and its documents know them by.
si_image* image_create(const char* name, si_size size);
void image_destroy(si_image* image);
