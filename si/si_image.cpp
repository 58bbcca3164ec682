#include "si_image.h"

#include <cstdio>

#include "si_util.h"

// Set before any bitmap is loaded; starting at "art" keeps a load that came
// too early out of the file system's root.
static char g_image_folder[56] = "art";

// The longest path the loader accepts, terminator excluded.
enum { IMAGE_PATH_MAX = 99 };

void si_image_set_folder(const char* folder)
{
    si_copy_text(g_image_folder, sizeof g_image_folder, folder ? folder : "");
}

si_image* image_create(const char* name, si_size size)
{
    char path[IMAGE_PATH_MAX + 1];
    int length = snprintf(path, sizeof path, "%s/%s", g_image_folder,
                          name ? name : "");
    if (length < 0 || length > IMAGE_PATH_MAX) {
        si_report("image:image_create:bmp name too long");
        return nullptr;
    }
    si_image* image = SI_ALLOC(si_image);
    if (!image) {
        return nullptr;
    }
    image->bitmap = plat_image_load(path, size.width, size.height);
    if (!image->bitmap) {
        si_report("image:image_create:unable to load bmp: %s", path);
        si_free(image);
        return nullptr;
    }
    image->width = size.width;
    image->height = size.height;
    return image;
}

void image_destroy(si_image* image)
{
    if (!image) {
        return;
    }
    if (image->bitmap) {
        plat_image_free(image->bitmap);
    }
    si_free(image);
}
