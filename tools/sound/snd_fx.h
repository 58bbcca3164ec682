#pragma once
// The short effects: button and key sounds, the trading day's cues and the
// tally's tick and smash, each a recipe of layers rendered into a new raw
// buffer (levels and fades are applied by the caller).
#include "snd_dsp.h"

enum {
    FX_CLICK,     // the OK button: a bright two-note pop
    FX_KEY_TAP,   // a letter key
    FX_KEY_SOFT,  // backspace: lower and duller than a letter
    FX_SWISH,     // clear: a rising noise sweep
    FX_PING,      // "pick a company" reminder
    FX_GOLD,      // two metal clinks
    FX_TOYS,      // a spring boing
    FX_CARS,      // an engine revving up
    FX_BUY,       // three rising blips
    FX_SELL,      // three falling blips
    FX_NEWS,      // a short beep, repeated by the game into a chatter
    FX_ALARM,     // the time-running-out beep
    FX_PROFIT,    // cash-register clack and bell
    FX_LOSS,      // a sad sliding trombone
    FX_TICK,      // the tally's count-up tick, played every frame
    FX_SMASH,     // the tally's closing crash and cymbal
    FX_COUNT
};

// Null for an unknown effect or when memory is exhausted.
snd_buf* snd_fx(int which);
