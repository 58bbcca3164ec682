#pragma once
// Stand-ins for the screens that are not written yet: each moves the state
// machine on the way its screen will, so the whole flow runs.
#include <cstdint>

int name_entry_enter(void);
void name_entry_update(void);
void name_entry_exit(void);

int character_select_enter(void);
void character_select_update(void);
void character_select_exit(void);

int how_to_play_enter(void);
void how_to_play_update(void);
void how_to_play_exit(void);
