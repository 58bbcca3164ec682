#pragma once
// A particle emitter: copies of one sprite sent from a fixed point at a
// fixed rate, falling under constant gravity and vanishing after a fixed
// number of frames.
// pemit is short for particle emitter; no screen makes one yet.
#include <cstdint>

#include "si/si_sprite.h"

struct pemit_particle {
    si_sprite* sprite;
    int32_t x, y;
    int32_t vx, vy;  // pixels per frame
    uint32_t life;   // frames left
};

// Also the parameter block of pemit_create: fill it and pass it in.
struct pemit {
    si_sprite* sprite;  // not owned
    int32_t x, y;       // where particles start
    float angle;        // radians; 0 is straight down
    pemit_particle* particles;  // owned; the block's value is ignored
    uint32_t count;     // live particles, at the front of the array
    uint32_t capacity;
    float speed;        // pixels per frame at emission
    uint32_t lifetime;  // frames; 0 is taken as 1
    uint32_t interval;  // frames between emissions, minus one
    uint32_t countdown; // frames until the next emission
    int32_t gravity;    // added to vy every frame
};

// A copy of the block with its own zeroed array of capacity particles and
// no live ones. Null when memory is exhausted.
pemit* pemit_create(const pemit* params);
// One frame: maybe emit, then move every particle and drop the dead.
void pemit_update(pemit* emitter);
void pemit_draw(pemit* emitter);
// Accepts null.
void pemit_destroy(pemit* emitter);
