#pragma once
// The trading day's pictures, sounds, ticker and buttons, in g_day: made by
// the day's enter around the market's set-up (game/wave) and freed by its
// exit. A picture or sound that failed to load stays absent and the day runs
// without it; only the sprite table is all or nothing.
struct si_sprite;

// The game's sprite table; 1 when every row loaded. On a failure the rows
// loaded so far stay, for day_art_free.
int init_sprites(void);
// The loaded sprite of the table's row with that bitmap name, or null.
si_sprite* day_art_sprite(const char* name);
// The day's ten sounds, and the music of g_day.music_track's turn.
void day_art_sounds(void);
// The ticker showing "NEWS HEADLINES..." and the five buttons with their
// sounds; 0 when one can't be made.
int day_art_widgets(void);
// The trader's portrait for g_character, from the table.
void day_art_portrait(void);
// The day's own pictures beside the table.
void day_art_pictures(void);
// Frees all of the above, stopping the music and the time flash; the music
// track itself is start-up's. A second call does nothing.
void day_art_free(void);
