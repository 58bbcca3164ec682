#include "si_sprite.h"

#include "si_util.h"
#include "si_video.h"

// Without an open display the limit is the one display mode the game uses.
enum { SPRITE_DEFAULT_WIDTH = 640, SPRITE_DEFAULT_HEIGHT = 480 };

plat_surface* surface_create(int32_t width, int32_t height)
{
    int32_t max_width = g_video ? g_video->width : SPRITE_DEFAULT_WIDTH;
    int32_t max_height = g_video ? g_video->height : SPRITE_DEFAULT_HEIGHT;
    if (width > max_width || height > max_height) {
        // Only a display that came up in the wrong mode makes a screen-sized
        // bitmap too large, so the box tells the operator what to change.
        si_report("si_sprite:surface_create:surface size larger than screen resolution");
        plat_message_box(g_video ? g_video->window : nullptr,
                         "Color Quality in Display Properties Must be 32 bit.",
                         "Error");
        // A failure status, so the kiosk's supervisor starts it again.
        plat_exit(1);
    }
    return plat_surface_create(width, height);
}

// Fills the sprite's surface from the region at (x, y) of the bitmap; 0 or
// the platform's failure code.
static int sprite_copy_bitmap(si_sprite* sprite, const si_image* image,
                              int32_t x, int32_t y)
{
    if (plat_surface_is_lost(sprite->surface)) {
        int result = plat_surface_restore(sprite->surface);
        if (result != PLAT_OK) {
            return result;
        }
    }
    int result = plat_image_copy(sprite->surface, image->bitmap, x, y);
    return result == PLAT_OK ? 0 : result;
}

uint32_t sprite_color_match(si_sprite* sprite, uint32_t colorref)
{
    uint32_t result = 0xFFFFFFFFu;
    if (!sprite || !sprite->surface) {
        return result;
    }
    // The platform converts a colour into the surface's own pixel format
    // only through a drawing context, so the key is written into pixel
    // (0, 0), read back raw, and the picture's own pixel put back.
    uint32_t saved = plat_surface_get_colorref(sprite->surface, 0, 0);
    if (plat_surface_set_colorref(sprite->surface, 0, 0, colorref) != PLAT_OK) {
        return result;
    }
    uint32_t* pixels = nullptr;
    int pitch = 0;
    if (plat_surface_lock(sprite->surface, &pixels, &pitch) == PLAT_OK) {
        result = pixels[0];
        plat_surface_unlock(sprite->surface);
    }
    plat_surface_set_colorref(sprite->surface, 0, 0, saved);
    return result;
}

static int sprite_set_color_key(si_sprite* sprite, uint32_t key)
{
    sprite->keyed = 1;
    uint32_t pixel = sprite_color_match(sprite, key);
    if (pixel == 0xFFFFFFFFu) {
        return PLAT_FAIL;
    }
    sprite->key_pixel = pixel;
    return 0;
}

// The part both creations share: a sprite of size cut from image at source.
static si_sprite* sprite_make(si_sprite* sprite, const si_image* image,
                              const char* name, si_size size,
                              si_size load_size, const si_point* source)
{
    si_copy_text(sprite->name, sizeof sprite->name, name ? name : "");
    sprite->source_x = source ? source->x : 0;
    sprite->source_y = source ? source->y : 0;
    sprite->width = size.width;
    sprite->height = size.height;
    sprite->load_size = load_size;
    sprite->surface = surface_create(size.width, size.height);
    if (!sprite->surface) {
        si_report("si_sprite:Si_Sprite_Create:unable to create surface: %s", sprite->name);
        return nullptr;
    }
    if (sprite_copy_bitmap(sprite, image, sprite->source_x, sprite->source_y) != 0) {
        si_report("si_sprite:Si_Sprite_Create:unable to draw bitmap: %s", sprite->name);
        plat_surface_destroy(sprite->surface);
        sprite->surface = nullptr;
        return nullptr;
    }
    return sprite;
}

static si_sprite* sprite_keyed(si_sprite* sprite, uint32_t key)
{
    sprite->keyed = 0;
    if (key != SI_NO_KEY && sprite_set_color_key(sprite, key) != 0) {
        si_report("si_sprite:Si_Sprite_Create:unable to set color key: %s", sprite->name);
        plat_surface_destroy(sprite->surface);
        si_free(sprite);
        return nullptr;
    }
    return sprite;
}

si_sprite* Si_Sprite_Create(const char* name, si_size load_size, si_size size,
                            uint32_t key, const si_point* source)
{
    si_sprite* sprite = SI_ALLOC(si_sprite);
    if (!sprite) {
        return nullptr;
    }
    si_image* image = image_create(name, load_size);
    if (!image) {
        si_free(sprite);
        return nullptr;
    }
    if (!sprite_make(sprite, image, name, size, load_size, source)) {
        image_destroy(image);
        si_free(sprite);
        return nullptr;
    }
    image_destroy(image);
    return sprite_keyed(sprite, key);
}

si_sprite* Si_Sprite_CreateFromImage(const si_image* image, const char* name,
                                     si_size size, uint32_t key,
                                     const si_point* source)
{
    if (!image) {
        return nullptr;
    }
    si_sprite* sprite = SI_ALLOC(si_sprite);
    if (!sprite) {
        return nullptr;
    }
    si_size load_size = {image->width, image->height};
    if (!sprite_make(sprite, image, name, size, load_size, source)) {
        si_free(sprite);
        return nullptr;
    }
    return sprite_keyed(sprite, key);
}

void si_sprite_display(si_sprite* sprite, si_point position)
{
    if (!sprite) {
        // A sprite is only ever absent after its file failed to load, which
        // was reported with the file's name.
        si_report_quietly("si_sprite_display:unable to draw sprite");
        return;
    }
    if (!g_video || !g_video->backbuffer) {
        si_report("background buffer in invalid");
        return;
    }
    // A sprite not wholly on the buffer comes back PLAT_INVALID and is
    // simply not drawn: the screens place their sprites by hand.
    int result = plat_surface_blit(g_video->backbuffer, position.x, position.y,
                                   sprite->surface, sprite->keyed != 0,
                                   sprite->key_pixel);
    if (result == PLAT_LOST && plat_surface_is_lost(sprite->surface)) {
        // Only the sprite's own loss needs its file again; a lost back
        // buffer alone comes back at the next present.
        si_sprite_restore(sprite, sprite->name);
    }
}

void si_sprite_restore(si_sprite* sprite, const char* name)
{
    if (!sprite || !sprite->surface) {
        return;
    }
    si_image* image = image_create(name, sprite->load_size);
    if (!image) {
        return;
    }
    sprite_copy_bitmap(sprite, image, sprite->source_x, sprite->source_y);
    image_destroy(image);
}

void si_sprite_destroy(si_sprite* sprite)
{
    if (!sprite) {
        si_report("si_sprite:si_sprite_destroy:attemping to destroy NULL sprite");
        return;
    }
    if (sprite->surface) {
        plat_surface_destroy(sprite->surface);
    }
    si_free(sprite);
}
