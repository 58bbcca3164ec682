#pragma once
// The shape every screen has. The frame loop runs one of enter, update and
// exit, chosen by g_state, then the screen's draw, and shows what it drew.
struct screen_ops {
    // Makes what the screen shows; 1 once it is set up. On 0 it has released
    // what it made and either left g_state for another try or moved on.
    int (*enter)(void);
    // One frame: input, rules, and the next g_state when the screen is done.
    void (*update)(void);
    // Reads the screen's state and draws the back buffer from it, changing
    // nothing; 1 when it drew a frame for the loop to show, 0 when this
    // frame shows nothing (the screen is not running, or it is leaving).
    int (*draw)(void);
    void (*exit)(void);
};
