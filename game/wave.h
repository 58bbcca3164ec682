#pragma once
// Building a trading day and taking it down: the game's sprite table, the
// day's sounds and music, and g_day.wi with its buttons, companies,
// headlines and trader.
#include <cstdint>

struct si_sprite;

// The sprite table's loaded rows live in g_day.sprite_table and the sounds
// in g_day.snd from wave_load to wave_unload; they are absent outside a day.
// The track's turn (g_day.music_track) carries over.

// The set-up, 1 on success and 0 on failure; a failed wave_load has already
// released everything it made.
int wave_load(void);
// The cash a day starts with for the character (0 turtle .. 6 hippo, -1
// none): what the how-to-play pages show too.
float wave_start_cash(int32_t character);
// The tear-down: wave_end frees everything wave_load made, moves a real day
// on to the final tally and marks a day as played.
void wave_end(void);
// Frees the record's contents; afterwards every pointer in g_day.wi is absent
// and every count 0, so a second call does nothing.
void wave_free(void);
// Everything wave_load made, without wave_end's moves of the state.
void wave_unload(void);

// 1 when every row is loaded; on a failure the rows loaded so far stay.
int init_sprites(void);
// The loaded sprite of the row with that bitmap name, or null.
si_sprite* wave_sprite(const char* name);
