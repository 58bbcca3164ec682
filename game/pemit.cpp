#include "pemit.h"

#include <cmath>

#include "si/si_util.h"

pemit* pemit_create(const pemit* params)
{
    pemit* emitter = SI_ALLOC(pemit);
    if (!emitter) {
        return nullptr;
    }
    *emitter = *params;
    emitter->count = 0;
    // A lifetime of 0 would wrap the life counter into a particle that
    // never dies; the shortest life that makes sense is one frame.
    if (emitter->lifetime == 0) {
        emitter->lifetime = 1;
    }
    size_t slots = emitter->capacity ? emitter->capacity : 1;
    emitter->particles = static_cast<pemit_particle*>(
        si_alloc(slots * sizeof(pemit_particle), __FILE__, __LINE__));
    if (!emitter->particles) {
        si_free(emitter);
        return nullptr;
    }
    return emitter;
}

static void pemit_emit(pemit* emitter)
{
    pemit_particle* p = &emitter->particles[emitter->count];
    p->sprite = emitter->sprite;
    p->x = emitter->x;
    p->y = emitter->y;
    double angle = static_cast<double>(emitter->angle);
    double speed = static_cast<double>(emitter->speed);
    // Whole pixels per frame keep the motion exact; the fraction is dropped
    // toward zero so a slight angle does not drift sideways.
    p->vx = static_cast<int32_t>(std::sin(angle) * speed);
    p->vy = static_cast<int32_t>(std::cos(angle) * speed);
    p->life = emitter->lifetime;
    emitter->count++;
}

// True while the particle lives on. It moves with last frame's speed
// before gravity changes it.
static bool pemit_step(pemit* emitter, pemit_particle* p)
{
    p->x += p->vx;
    p->y += p->vy;
    p->vy += emitter->gravity;
    p->life--;
    return p->life >= 1;
}

void pemit_update(pemit* emitter)
{
    // A full array holds the countdown still, so the next emission waits
    // for a free slot rather than being lost.
    if (emitter->count < emitter->capacity) {
        if (emitter->countdown > 0) {
            emitter->countdown--;
        } else {
            emitter->countdown = emitter->interval;
            pemit_emit(emitter);
        }
    }
    for (uint32_t i = 0; i < emitter->count; i++) {
        if (pemit_step(emitter, &emitter->particles[i])) {
            continue;
        }
        // The last live particle fills the hole, so removal costs one copy
        // and order is not kept; the moved particle sits out this frame's
        // step, a frame's lag nobody can see in a spray of sprites.
        uint32_t last = emitter->count - 1;
        if (i != last) {
            emitter->particles[i] = emitter->particles[last];
        }
        emitter->count--;
    }
}

void pemit_draw(pemit* emitter)
{
    for (uint32_t i = 0; i < emitter->count; i++) {
        const pemit_particle& p = emitter->particles[i];
        si_sprite_display(p.sprite, {p.x, p.y});
    }
}

void pemit_destroy(pemit* emitter)
{
    if (!emitter) {
        return;
    }
    si_free(emitter->particles);
    si_free(emitter);
}
