// The real program on a real (virtual) display, played by fingers: before
// the frames a plan names, it pushes into SDL's queue the events a touch
// screen makes (finger events, and for the first finger down the mouse
// events SDL makes of it, which == SDL_TOUCH_MOUSEID), records the session
// and writes the summary, so a headless replay can be compared with it.
//   bourselo_fingers --record SESSION --summary FILE --plan FILE [--kiosk]
// A plan line: FRAME and then, in order, any of
//   down ID X Y   finger ID comes down at the picture's pixel (X, Y)
//   move ID X Y   it moves there
//   up ID         it lifts where it is
//   bar ID X      it comes down on the bar at window column X and lifts
//   mark NAME     prints "mark NAME" on stdout (for a screenshot)
//   end           the session ends after this frame
// A test tool only.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "platform/sdl/sdl_push.h"
#include "platform/sdl/sdl_scale.h"
#include "platform/session.h"
#include "replay/summary.h"
#include "watched_run.h"

namespace {

std::map<uint32_t, std::vector<std::string>> s_plan;
struct finger {
    float x, y;
};
std::map<int, finger> s_down;
int s_mouse_finger = -1;  // the finger SDL turns into the mouse

// The window pixel of a picture pixel's centre.
void to_window(int x, int y, int* wx, int* wy)
{
    int w = 0;
    int h = 0;
    sdl_push_window_size(&w, &h);
    int px = 0;
    int py = 0;
    int pw = 0;
    int ph = 0;
    sdl_scale_fit(640, 480, w, h, &px, &py, &pw, &ph);
    *wx = px + (2 * x + 1) * pw / 1280;
    *wy = py + (2 * y + 1) * ph / 960;
}

void push_finger(int kind, int id, int wx, int wy)
{
    int w = 0;
    int h = 0;
    sdl_push_window_size(&w, &h);
    float x = (static_cast<float>(wx) + 0.5f) / static_cast<float>(w);
    float y = (static_cast<float>(wy) + 0.5f) / static_cast<float>(h);
    sdl_push_finger(kind, 3, id, x, y, kind == SDL_PUSH_UP ? 0.0f : 1.0f);
    s_down[id] = {x, y};
}

// The mouse SDL makes of the first finger: a move, then the button.
void push_touch_mouse(int button, int wx, int wy)
{
    sdl_push_touch_mouse(SDL_PUSH_MOVE, wx, wy);
    if (button) {
        sdl_push_touch_mouse(button, wx, wy);
    }
}

void down(int id, int wx, int wy)
{
    push_finger(SDL_PUSH_DOWN, id, wx, wy);
    if (s_mouse_finger < 0) {
        s_mouse_finger = id;
        push_touch_mouse(SDL_PUSH_DOWN, wx, wy);
    }
}

void up(int id)
{
    int w = 0;
    int h = 0;
    sdl_push_window_size(&w, &h);
    finger f = s_down[id];
    int wx = static_cast<int>(f.x * static_cast<float>(w));
    int wy = static_cast<int>(f.y * static_cast<float>(h));
    push_finger(SDL_PUSH_UP, id, wx, wy);
    s_down.erase(id);
    if (s_mouse_finger == id) {
        s_mouse_finger = -1;
        push_touch_mouse(SDL_PUSH_UP, wx, wy);
    }
}

void before_frame(uint32_t frame)
{
    auto at = s_plan.find(frame);
    if (at == s_plan.end()) {
        return;
    }
    for (const std::string& op : at->second) {
        std::istringstream in(op);
        std::string verb;
        int id = 0;
        int x = 0;
        int y = 0;
        in >> verb;
        int wx = 0;
        int wy = 0;
        if (verb == "down" || verb == "move") {
            in >> id >> x >> y;
            to_window(x, y, &wx, &wy);
            if (verb == "down") {
                down(id, wx, wy);
            } else {
                push_finger(SDL_PUSH_MOVE, id, wx, wy);
                if (s_mouse_finger == id) {
                    push_touch_mouse(0, wx, wy);
                }
            }
        } else if (verb == "up") {
            in >> id;
            up(id);
        } else if (verb == "bar") {
            in >> id >> x;
            int w = 0;
            int h = 0;
            sdl_push_window_size(&w, &h);
            down(id, x, h / 2);
            up(id);
        } else if (verb == "mark") {
            std::string name;
            in >> name;
            printf("mark %s\n", name.c_str());
            fflush(stdout);
        } else if (verb == "end") {
            plat_session_finish();
        }
    }
}

// Each line "FRAME op ... op": ops start at the words above.
int read_plan(const char* path)
{
    FILE* f = fopen(path, "r");
    if (!f) {
        return 0;
    }
    char line[512];
    while (fgets(line, sizeof line, f)) {
        std::istringstream in(line);
        uint32_t frame = 0;
        if (!(in >> frame)) {
            continue;
        }
        std::string word;
        std::string op;
        while (in >> word) {
            bool verb = word == "down" || word == "move" || word == "up" || word == "bar" || word == "mark" ||
                        word == "end";
            if (verb && !op.empty()) {
                s_plan[frame].push_back(op);
                op.clear();
            }
            op += (op.empty() ? "" : " ") + word;
        }
        if (!op.empty()) {
            s_plan[frame].push_back(op);
        }
    }
    fclose(f);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* record = nullptr;
    const char* summary = nullptr;
    const char* plan = nullptr;
    int kiosk = 0;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--kiosk") == 0) {
            kiosk = 1;
        } else if (i + 1 < argc && strcmp(argv[i], "--record") == 0) {
            record = argv[++i];
        } else if (i + 1 < argc && strcmp(argv[i], "--summary") == 0) {
            summary = argv[++i];
        } else if (i + 1 < argc && strcmp(argv[i], "--plan") == 0) {
            plan = argv[++i];
        }
    }
    if (!record || !summary || !plan || !read_plan(plan) || !plat_session_record(record, 0)) {
        fprintf(stderr, "usage: bourselo_fingers --record SESSION --summary FILE --plan FILE [--kiosk]\n");
        return 2;
    }
    app_options options;
    app_options_from_session_text(kiosk ? "--kiosk" : "", &options);
    app_options_apply(&options);
    char text[SESSION_START_TEXT];
    app_options_session_text(&options, text, sizeof text);
    plat_session_record_options(text);
    plat_session_set_author(before_frame);
    summary_start(nullptr);
    return watched_run(summary);
}
