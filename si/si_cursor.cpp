/*
 * Creates, draws and moves a cursor that borrows its sprite. Only the top-left position is stored;
 * the hot spot is worked out from it and the sprite's current size at each call, so it follows
 * every move.
 */
#include "si_cursor.h"

#include "si_util.h"
#include "si_video.h"

si_cursor* si_cursor_create(si_sprite* sprite, si_point position)
{
    si_cursor* cursor = SI_ALLOC(si_cursor);
    if (!cursor) {
        return nullptr;
    }
    cursor->sprite = sprite;
    cursor->position = position;
    return cursor;
}

void si_cursor_display(si_cursor* cursor)
{
    if (!cursor) {
        return;
    }
    si_sprite_display(cursor->sprite, cursor->position);
}

void si_cursor_destroy(si_cursor* cursor)
{
    si_free(cursor);
}

si_point si_cursor_hot_spot(const si_cursor* cursor)
{
    // Without a sprite the hot spot is the position itself.
    int32_t width = cursor->sprite ? cursor->sprite->width : 0;
    int32_t height = cursor->sprite ? cursor->sprite->height : 0;
    return {cursor->position.x + width / 2, cursor->position.y + height / 2};
}

static int32_t si_cursor_clamp(int32_t value, int32_t high)
{
    if (value > high) {
        return high;
    }
    return value < 0 ? 0 : value;
}

void si_cursor_place(si_cursor* cursor, si_point at)
{
    cursor->position = at;
    if (!g_video) {
        return;
    }
    int32_t width = cursor->sprite ? cursor->sprite->width : 0;
    int32_t height = cursor->sprite ? cursor->sprite->height : 0;
    // The top-left stops one sprite size short of the far edge: a 32-wide sprite on a 640-wide
    // display keeps x within 0 to 608.
    cursor->position = {si_cursor_clamp(at.x, g_video->width - width),
                        si_cursor_clamp(at.y, g_video->height - height)};
}
