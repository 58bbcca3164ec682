#pragma once
// Building a trading day and taking it down: the game's sprite table, the
// day's sounds and music, and the record g_wi with its buttons, companies,
// headlines and trader.
// A day is one wave, as arcade games call a round of play: hence wave_ and g_wi.
#include <cstdint>

struct si_snd;
struct si_sprite;

enum {
    WAVE_SPRITE_ROWS = 30
};

// One row of the sprite table; the table ends at the first empty name.
struct wave_sprite_row {
    char name[52];
    int32_t load_width;
    int32_t load_height;
    si_sprite* sprite;  // filled in by init_sprites
    int32_t width;
    int32_t height;
};

// The day's sounds, made by wave_load and freed by wave_end; an absent one
// is simply not heard. music is one of the start-up's two tracks, not owned.
struct wave_sounds {
    si_snd* select_flash;
    si_snd* gold;
    si_snd* toys;
    si_snd* cars;
    si_snd* buy;
    si_snd* sell;
    si_snd* news_flash;
    si_snd* time_flash;
    si_snd* profit;
    si_snd* loss;
    si_snd* music;
};

// The table's sprites and the sounds live from wave_load to wave_unload and
// are absent outside a day; nothing of them carries over. Which of the two
// tracks a day plays (inside wave.cpp) carries over: every wave_load, the
// demonstration days' included, flips it, so the days take turns.
extern wave_sprite_row g_sprite_table[WAVE_SPRITE_ROWS];
extern wave_sounds g_wave_snd;

// The start values: no sprite, no sound, and the turn at 0, which the first
// wave_load flips, so the first day plays g_music_track2. Like
// day_globals_reset, it drops what a day still up holds.
void wave_globals_reset(void);

// The set-up, 1 on success and 0 on failure; a failed wave_load has already
// released everything it made.
int wave_load(void);
// The cash a day starts with for the character (0 turtle .. 6 hippo, -1
// none): what the how-to-play pages show too.
float wave_start_cash(int32_t character);
// The tear-down: wave_end frees everything wave_load made, moves a real day
// on to the final tally and marks a day as played.
void wave_end(void);
// Frees the record's contents; afterwards every pointer in g_wi is absent
// and every count 0, so a second call does nothing.
void wave_free(void);
// Everything wave_load made, without wave_end's moves of the state.
void wave_unload(void);

// 1 when every row is loaded; on a failure the rows loaded so far stay.
int init_sprites(void);
// The loaded sprite of the row with that bitmap name, or null.
si_sprite* wave_sprite(const char* name);
