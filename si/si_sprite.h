#pragma once
// Sprites: off-screen pictures with an optional colour key, drawn whole onto
// the back buffer (a sprite not wholly on it is not drawn).
#include <cstdint>

#include "platform/platform.h"
#include "si_image.h"
#include "si_types.h"

// Colour keys are 0xBBGGRR (red in the low byte); this one means none.
enum : uint32_t { SI_NO_KEY = 0xFFFFFFFFu };

struct si_sprite {
    int32_t width;
    int32_t height;
    plat_surface* surface;
    uint32_t keyed;
    int32_t source_x;
    int32_t source_y;
    char name[52];
    // The raw pixel value the key became on the surface; blits leave it out.
    uint32_t key_pixel;
    // The size the bitmap was loaded at, so a sprite cut from a larger
    // bitmap (a glyph) gets its own region back when it is restored.
    si_size load_size;
};

// source may be null for (0, 0).
// Kept off the si_ pattern: the names the rest of the game and its documents know them by.
si_sprite* Si_Sprite_Create(const char* name, si_size load_size, si_size size,
                            uint32_t key, const si_point* source);
si_sprite* Si_Sprite_CreateFromImage(const si_image* image, const char* name,
                                     si_size size, uint32_t key,
                                     const si_point* source);
void si_sprite_display(si_sprite* sprite, si_point position);
void si_sprite_destroy(si_sprite* sprite);
void si_sprite_restore(si_sprite* sprite, const char* name);
// Ends the program with the "Error" box when larger than the display.
// Kept off the si_ pattern: the name the rest of the game and its documents know it by.
plat_surface* surface_create(int32_t width, int32_t height);
// The raw pixel value of a 0xBBGGRR colour on the sprite's surface.
// Kept off the si_ pattern: the name the rest of the game and its documents know it by.
uint32_t sprite_color_match(si_sprite* sprite, uint32_t colorref);
