// bourselo_frame_classes: how the trading day's frames of recorded sessions
// fell into the frame loop's pacing classes. Each session (recorded by the
// real program with --record) is played through the real game on the
// headless twin only to learn which frames drew a trading day, the real one
// or the attract loop's demonstration; how long each frame lasted comes
// from the clock readings the session recorded.
//   bourselo_frame_classes [--game DIR] SESSION...
// Prints a line a session: the frames in each class and the share outside
// the 33.33 ms class.
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/frame_class.h"
#include "bench/session_play.h"
#include "game/globals.h"
#include "platform/session.h"

namespace {

enum { DAY_CLASS = 1 };

std::vector<uint8_t> s_day_at_begin;
std::vector<uint8_t> s_day_frame;

int day_running(void)
{
    return g_state == SS_DAY_RUN || (g_state == SS_ATTRACT_RUN && g_attract_mode == ATTRACT_MODE_DEMO);
}

// A frame of the day draws it from its first reading to its last; the
// frames that set the day up or tear it down do not count.
void observe(uint32_t frame, int at_end)
{
    if (frame >= s_day_frame.size()) {
        s_day_at_begin.resize(frame + 1);
        s_day_frame.resize(frame + 1);
    }
    if (!at_end) {
        s_day_at_begin[frame] = static_cast<uint8_t>(day_running());
    } else {
        s_day_frame[frame] = static_cast<uint8_t>(s_day_at_begin[frame] && day_running());
    }
}

// The first clock reading of every frame that made one, by frame number;
// false for a frame that read nothing.
void first_readings(const session* s, std::vector<uint32_t>* at, std::vector<uint8_t>* known)
{
    at->assign(s->end + 2, 0);
    known->assign(s->end + 2, 0);
    uint32_t now = s->clock;
    for (uint32_t i = 0; i < s->nframes; i++) {
        const session_frame& f = s->frames[i];
        if (!f.timed || f.ntimes == 0 || f.number >= at->size()) {
            continue;
        }
        const session_run* runs = s->times + f.first_time;
        (*at)[f.number] = now + static_cast<uint32_t>(runs[0].delta);
        (*known)[f.number] = 1;
        for (uint32_t r = 0; r < f.ntimes; r++) {
            now += static_cast<uint32_t>(runs[r].delta * runs[r].count);
        }
    }
}

int classify(const char* path, const char* game)
{
    char err[200] = "";
    session s = {};
    if (!session_load(path, &s, err, sizeof err)) {
        fprintf(stderr, "%s: %s\n", path, err);
        return 0;
    }
    std::vector<uint32_t> at;
    std::vector<uint8_t> known;
    first_readings(&s, &at, &known);
    session_free(&s);
    s_day_at_begin.clear();
    s_day_frame.clear();
    if (!session_play(path, game, observe)) {
        return 0;
    }
    frame_histogram h = {};
    for (size_t f = 1; f + 1 < at.size() && f < s_day_frame.size(); f++) {
        if (s_day_frame[f] && known[f] && known[f + 1]) {
            frame_histogram_add(&h, at[f + 1] - at[f]);
        }
    }
    if (frame_histogram_total(&h) == 0) {
        fprintf(stderr, "%s: no timed frame of a trading day\n", path);
        return 0;
    }
    frame_histogram_print(stdout, path, &h, DAY_CLASS);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* game = "build/game";
    int sessions = 0;
    int ok = 1;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--game") == 0 && i + 1 < argc) {
            game = argv[++i];
            continue;
        }
        sessions++;
        ok = classify(argv[i], game) && ok;
    }
    if (sessions == 0) {
        fprintf(stderr, "usage: bourselo_frame_classes [--game DIR] SESSION...\n");
        return 2;
    }
    return ok ? 0 : 1;
}
