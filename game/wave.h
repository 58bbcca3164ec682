#pragma once
// Building a trading day's market and taking it down: the music's turn, the
// companies, the headlines and the trader in g_day.wi. The day's screen
// makes and frees the pictures, sounds, buttons and ticker around it.
// wave_ is the set-up's name from the first version: a trading day is one
// wave of play, as a round is in an arcade game.
#include <cstdint>

// The set-up's first step, before the screen loads anything: the next
// music track's turn (g_day.music_track, carried from day to day) and the
// new-high flags cleared.
void wave_load(void);
// The market, once the screen has made its part: the day's phase, the
// companies, the headlines, the trader with its starting cash and the
// clock. 0 when a record can't be made; wave_free releases what it made.
int wave_start(void);
// The cash a day starts with for the character (0 turtle .. 6 hippo, -1
// none): what the how-to-play pages show too.
float wave_start_cash(int32_t character);
// Frees what wave_start made; afterwards those pointers in g_day.wi are
// absent and their counts 0, so a second call does nothing.
void wave_free(void);
// The tear-down: wave_free, then a real day moves on to the final tally and
// a day is marked as played.
void wave_end(void);
