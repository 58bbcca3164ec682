// The stored sessions played one after another in one process, as the
// screens' benchmark plays them: each must tell the story stored beside it,
// the one a fresh process tells, so nothing of an earlier run (a day's news
// schedule, the hippo's count, the music's turn, a screen's leftovers)
// reaches the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/session_play.h"
#include "platform/headless.h"
#include "platform/session.h"
#include "replay/summary.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> stored_sessions(void)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(BOURSELO_SESSIONS_DIR)) {
        if (entry.path().extension() == ".session") {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string stored_summary(const fs::path& session)
{
    std::ifstream in(fs::path(session).replace_extension(".summary"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int listed_sound(uint32_t index, summary_sound* out)
{
    const headless_sound_event* e = headless_sound_event_at(index);
    if (e) {
        *out = summary_sound{e->name, e->op, e->loops};
    }
    return e != nullptr;
}

std::string s_summary;

// Written while the game's folder, and so its tables, are still there.
void write_summary(void)
{
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    summary_write(out, nullptr);
    fclose(out);
    s_summary.assign(text, size);
    free(text);
}

// The summary the replayer writes for the session, played in this process.
std::string played_summary(const fs::path& path)
{
    char err[200] = "";
    session s = {};
    if (!session_load(path.c_str(), &s, err, sizeof err)) {
        ADD_FAILURE() << path << ": " << err;
        return "";
    }
    summary_start(s.sounds ? listed_sound : nullptr);
    for (uint32_t i = 0; i < s.nhashes; i++) {
        summary_add_hash(s.hashes[i]);
    }
    session_free(&s);
    s_summary.clear();
    if (!session_play(path.c_str(), BOURSELO_GAME_DIR, summary_observe, write_summary)) {
        ADD_FAILURE() << path << ": did not play";
    }
    return s_summary;
}

// Forwards, then backwards: every session follows another one, and a
// different one each time.
TEST(SessionsInARow, EachTellsTheStoryItTellsAlone)
{
    std::vector<fs::path> sessions = stored_sessions();
    ASSERT_GT(sessions.size(), 1u);
    for (const char* order : {"forwards", "backwards"}) {
        for (const fs::path& path : sessions) {
            EXPECT_EQ(played_summary(path), stored_summary(path))
                << path.filename().string() << ", played " << order;
        }
        std::reverse(sessions.begin(), sessions.end());
    }
}

}  // namespace
