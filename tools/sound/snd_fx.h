#pragma once
// The short effects: button and key sounds, the trading day's cues and the
// tally's tick and smash. Each returns a new raw buffer (levels and fades are
// applied by the caller), or null when memory is exhausted.
#include "snd_dsp.h"

snd_buf* fx_click(void);      // the OK button: a bright two-note pop
snd_buf* fx_key_tap(void);    // a letter key
snd_buf* fx_key_soft(void);   // backspace: lower and duller than a letter
snd_buf* fx_swish(void);      // clear: a rising noise sweep
snd_buf* fx_ping(void);       // "pick a company" reminder
snd_buf* fx_gold(void);       // two metal clinks
snd_buf* fx_toys(void);       // a spring boing
snd_buf* fx_cars(void);       // an engine revving up
snd_buf* fx_buy(void);        // three rising blips
snd_buf* fx_sell(void);       // three falling blips
snd_buf* fx_news(void);       // a short beep, repeated by the game into a chatter
snd_buf* fx_alarm(void);      // the time-running-out beep
snd_buf* fx_profit(void);     // cash-register clack and bell
snd_buf* fx_loss(void);       // a sad sliding trombone
snd_buf* fx_tick(void);       // the tally's count-up tick, played every frame
snd_buf* fx_smash(void);      // the tally's closing crash and cymbal
