#pragma once
// The screen state machine: one operation of the current screen per frame,
// chosen by g_state.
#include <cstdint>

// Runs one frame's worth of the current screen.
void game_frame(void);

// The operations the dispatcher and the frame loop call. Tests put recording
// stand-ins in their place to watch the table and the loop at work.
struct game_frame_ops {
    int (*attract_enter)(void);
    void (*attract_update)(void);
    void (*attract_exit)(void);
    int (*name_entry_enter)(void);
    void (*name_entry_update)(void);
    void (*name_entry_exit)(void);
    int (*character_select_enter)(void);
    void (*character_select_update)(void);
    void (*character_select_exit)(void);
    int (*how_to_play_enter)(void);
    void (*how_to_play_update)(void);
    void (*how_to_play_exit)(void);
    int (*day_enter)(void);
    void (*day_update)(void);
    void (*day_exit)(void);
    void (*day_draw)(int clear, int present);
    int (*final_tally_enter)(void);
    void (*final_tally_update)(void);
    void (*final_tally_exit)(void);
};

// The game's own operations.
extern const game_frame_ops game_frame_default_ops;
// Null puts the game's own operations back.
void game_frame_use_ops(const game_frame_ops* ops);
const game_frame_ops* game_frame_current_ops(void);
