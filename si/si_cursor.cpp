/*
 * Keeps the drawn sprite's corner and the point buttons test as separate values, so clamping the
 * sprite to the display need not move the point. Placing sets both; drawing and hit tests read
 * them afterwards.
 */
#include "si_cursor.h"

#include "input.h"
#include "si_util.h"
#include "si_video.h"

static si_size si_cursor_size(const si_cursor* cursor)
{
    return cursor->sprite ? si_size{cursor->sprite->width, cursor->sprite->height} : si_size{0, 0};
}

static si_point si_cursor_centre(const si_cursor* cursor)
{
    si_size size = si_cursor_size(cursor);
    return {cursor->position.x + size.width / 2, cursor->position.y + size.height / 2};
}

si_cursor* si_cursor_create(si_sprite* sprite, si_point position)
{
    si_cursor* cursor = SI_ALLOC(si_cursor);
    if (!cursor) {
        return nullptr;
    }
    cursor->sprite = sprite;
    cursor->position = position;
    // Must follow the two stores above, since the centre is worked out from both.
    cursor->hot = si_cursor_centre(cursor);
    return cursor;
}

void si_cursor_display(si_cursor* cursor)
{
    if (!cursor || g_input.cursor_hidden) {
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
    // Working the centre out afresh follows a sprite or position changed since the last placing.
    return g_input_rule == INPUT_RULE_SHIFTED ? si_cursor_centre(cursor) : cursor->hot;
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
    si_size size = si_cursor_size(cursor);
    si_point corner = at;
    if (g_input_rule != INPUT_RULE_SHIFTED) {
        corner = {at.x - size.width / 2, at.y - size.height / 2};
    }
    cursor->position = corner;
    if (g_video) {
        cursor->position = {si_cursor_clamp(corner.x, g_video->width - size.width),
                            si_cursor_clamp(corner.y, g_video->height - size.height)};
    }
    // Reads the clamped position when shifted: a 32-pixel sprite on a 640-pixel width, placed at
    // 630, gets corner 608 and hot spot 624; otherwise 630 stays.
    cursor->hot = g_input_rule == INPUT_RULE_SHIFTED ? si_cursor_centre(cursor) : at;
}
