#pragma once
// The numbers behind each animal's power, named once: the day plays by them
// and the character select's pictures say them, so the two always agree.
#include <cstdint>

enum : uint32_t {
    // Most shares one purchase may buy; the monkey's is larger.
    RULE_MAX_SHARES = 15000,
    RULE_MONKEY_MAX_SHARES = 25000,
    // The day's clock ticks after this many milliseconds; the turtle's is
    // slower. Trading frames last 30 to 34 ms, so 80 ms is every third
    // frame and the turtle's 120 ms every fourth (100 ms would still be
    // every third frame at 34 ms).
    RULE_TICK_MS = 80,
    RULE_TURTLE_TICK_MS = 120,
    // Frames to wait and frames of effect after a headline; the snake's
    // come sooner and end sooner, so news comes more than twice as often.
    RULE_NEWS_WAIT = 60,
    RULE_NEWS_EFFECT = 70,
    RULE_SNAKE_NEWS_WAIT = 7,
    RULE_SNAKE_NEWS_EFFECT = 50,
    // The hippo is paid interest on every 26th update.
    RULE_HIPPO_PERIOD = 25
};

static const float RULE_START_CASH = 1000.0f;
static const float RULE_TOAD_CASH = 100000.0f;
// A fifth more on every profitable sale of the bull's.
static const float RULE_BULL_BONUS = 0.2f;
// The hippo's interest on the cash, every RULE_HIPPO_PERIOD + 1 updates.
static const float RULE_HIPPO_INTEREST = 0.01f;
