/*
 * Tests a key against the given set and, outside a kiosk, raises g_quit_requested after
 * before_quit returns.
 */
#include "quit_key.h"

#include "game/globals.h"
#include "si/input.h"

bool quit_key_pressed(int32_t key, quit_key_set keys, void (*before_quit)(void))
{
    bool quits = key == DIK_ESCAPE || key == DIK_Q || (keys == QUIT_KEYS_WITH_F11 && key == DIK_F11);
    if (g_kiosk || !quits) {
        return false;
    }
    before_quit();
    g_quit_requested = 1;
    return true;
}
