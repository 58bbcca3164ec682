// The program's options and the folder it finds for itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_folder.h"
#include "app/options.h"

namespace {

// What one parse gives back. The two streams are kept apart because a test also checks that the
// other one stayed empty.
struct parsed {
    int status;
    app_options options;
    std::string out;
    std::string err;
};

// Takes over the file and closes it, so each stream can be read once. The rewind is needed because
// the parser leaves the position behind the text it wrote.
std::string read_all(FILE* f)
{
    std::string text;
    rewind(f);
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) {
        // Appends by count, since fread puts no null at the end of the buffer.
        text.append(buf, n);
    }
    fclose(f);
    return text;
}

// The list is taken by value because the program's name goes in front, where argv[0] belongs. It
// holds only pointers: the texts stay the caller's and must outlive the use of the result.
parsed parse(std::vector<const char*> args)
{
    args.insert(args.begin(), "bourselo");
    parsed p;
    FILE* out = tmpfile();
    FILE* err = tmpfile();
    // Unlike main's argv, this array has no null after the last word, so the parser has to go by
    // the count: {"--windowed"} is passed as 2.
    p.status = app_options_parse(static_cast<int>(args.size()), args.data(), &p.options, out, err);
    p.out = read_all(out);
    p.err = read_all(err);
    return p;
}

TEST(Options, EachOptionDoesItsOneThing)
{
    // Status APP_OPTIONS_RUN lets the game start, 0 ends after printing to stdout, and 2 ends with
    // a message on stderr. Options ahead of the one that ends the parse still count: "--windowed
    // --version" gives status 0 with windowed set. A shortened name such as "--window" is not
    // accepted.
    const struct {
        std::vector<const char*> args;
        int status;
        int windowed;
        const char* record;  // the session file taken, or null
        const char* out;  // a piece of what goes to stdout, or "" for nothing
        const char* err;
    } cases[] = {
        {{}, APP_OPTIONS_RUN, 0, nullptr, "", ""},
        {{"--windowed"}, APP_OPTIONS_RUN, 1, nullptr, "", ""},
        {{"--record", "a.session", "--windowed"}, APP_OPTIONS_RUN, 1, "a.session", "", ""},
        {{"--help"}, 0, 0, nullptr, "Usage: bourselo", ""},
        {{"-h"}, 0, 0, nullptr, "--record FILE", ""},
        {{"--windowed", "--version"}, 0, 1, nullptr, "bourselo 1.", ""},
        {{"--window"}, 2, 0, nullptr, "", "unknown option '--window'"},
        // A record with no file, or an empty one, names nothing to write.
        {{"--record"}, 2, 0, nullptr, "", "unknown option '--record'"},
        {{"--record", ""}, 2, 0, nullptr, "", "unknown option '--record'"},
        {{"--windowed", "extra"}, 2, 1, nullptr, "", "unknown option 'extra'"},
        {{""}, 2, 0, nullptr, "", "unknown option ''"},
    };
    for (const auto& c : cases) {
        parsed p = parse(c.args);
        std::string what = c.args.empty() ? "(none)" : c.args.back();
        EXPECT_EQ(p.status, c.status) << what;
        // Compared for failing lines too, so the parser must fill the options even when it returns
        // 2.
        EXPECT_EQ(p.options.windowed, c.windowed) << what;
        EXPECT_STREQ(p.options.record ? p.options.record : "(none)", c.record ? c.record : "(none)")
            << what;
        EXPECT_NE(p.out.find(c.out), std::string::npos) << what << ": " << p.out;
        EXPECT_NE(p.err.find(c.err), std::string::npos) << what << ": " << p.err;
        // An empty piece is found in any text, so the search above says nothing in that case; this
        // one demands an empty stdout exactly when no piece is expected.
        EXPECT_EQ(p.out.empty(), *c.out == 0) << what;
        // A wrong option is one line.
        EXPECT_EQ(p.err.empty() ? 0 : static_cast<int>(p.err.find('\n')),
                  p.err.empty() ? 0 : static_cast<int>(p.err.size()) - 1)
            << what;
    }
}

// An option longer than any is shown cut, so a flood of text on the command
// line is not echoed whole.
TEST(Options, AHugeWordIsShownCut)
{
    std::string huge(5000, 'x');
    parsed p = parse({huge.c_str()});
    EXPECT_EQ(p.status, 2);
    // The bound leaves room for the message around the cut word while staying far below the 5000
    // characters given.
    EXPECT_LT(p.err.size(), 200u);
}

// The kiosk's options: the idle return's default follows --kiosk, a wrong
// number of seconds is one line, and only what changes the game goes into
// a recorded session and comes back out of one.
TEST(Options, KioskIdleReturnAndReset)
{
    const struct {
        std::vector<const char*> args;
        int status;
        int kiosk;
        int reset_tables;
        // Without a number this is 60 under --kiosk and 0 otherwise. A given number wins wherever
        // it stands, as in "--idle-return 90 --kiosk", and an explicit 0 is kept. The largest
        // accepted value is 86400; 86401 is refused.
        unsigned idle;         // the seconds the game gets
        // The idle time is written out even when it came from the default: "--kiosk" alone is
        // recorded with 60, so reading it back doesn't depend on that default. The window mode and
        // the table reset are left out.
        const char* session;   // the options line of a recording
        const char* err;
    } cases[] = {
        {{}, APP_OPTIONS_RUN, 0, 0, 0, "", ""},
        {{"--kiosk"}, APP_OPTIONS_RUN, 1, 0, 60, "--kiosk --idle-return 60", ""},
        {{"--kiosk", "--idle-return", "0"}, APP_OPTIONS_RUN, 1, 0, 0, "--kiosk --idle-return 0", ""},
        {{"--idle-return", "90", "--kiosk"}, APP_OPTIONS_RUN, 1, 0, 90, "--kiosk --idle-return 90", ""},
        {{"--idle-return", "30", "--windowed"}, APP_OPTIONS_RUN, 0, 0, 30, "--idle-return 30", ""},
        {{"--idle-return", "86400"}, APP_OPTIONS_RUN, 0, 0, 86400, "--idle-return 86400", ""},
        {{"--reset-tables"}, APP_OPTIONS_RUN, 0, 1, 0, "", ""},
        {{"--idle-return"}, 2, 0, 0, 0, "", "--idle-return wants whole seconds"},
        {{"--idle-return", "86401"}, 2, 0, 0, 0, "", "not '86401'"},
        {{"--idle-return", "-5"}, 2, 0, 0, 0, "", "not '-5'"},
        {{"--idle-return", "1e3"}, 2, 0, 0, 0, "", "not '1e3'"},
        {{"--idle-return", ""}, 2, 0, 0, 0, "", "not ''"},
        {{"--kiosks"}, 2, 0, 0, 0, "", "unknown option '--kiosks'"},
    };
    for (const auto& c : cases) {
        parsed p = parse(c.args);
        std::string what = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(p.status, c.status) << what;
        EXPECT_NE(p.err.find(c.err), std::string::npos) << what << ": " << p.err;
        EXPECT_EQ(p.err.empty(), *c.err == 0) << what;
        // An error is exactly one line, and a good command line prints none.
        EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), *c.err ? 1 : 0) << what;
        EXPECT_TRUE(p.out.empty()) << what;
        // The values below are checked only for a command line that was accepted.
        if (c.status != APP_OPTIONS_RUN) {
            continue;
        }
        EXPECT_EQ(p.options.kiosk, c.kiosk) << what;
        EXPECT_EQ(p.options.reset_tables, c.reset_tables) << what;
        EXPECT_EQ(app_options_idle_seconds(&p.options), c.idle) << what;
        // The longest text, "--kiosk --idle-return 86400", takes 27 characters and its null.
        char text[64];
        app_options_session_text(&p.options, text, sizeof text);
        EXPECT_STREQ(text, c.session) << what;
        app_options back;
        // Reads back the text just written, and the kiosk mode and idle time must survive the
        // trip. The table reset isn't compared, because the text doesn't carry it.
        ASSERT_TRUE(app_options_from_session_text(text, &back)) << text;
        EXPECT_EQ(back.kiosk, c.kiosk) << text;
        EXPECT_EQ(app_options_idle_seconds(&back), c.idle) << text;
    }
}

TEST(Options, ASessionHoldsOnlyWhatChangesTheGame)
{
    app_options o;
    // Options that are valid on the command line are refused here when they don't belong to a
    // session. One bad word spoils the whole text, as in "--kiosk --bogus", and null is refused
    // like any other bad text.
    for (const char* text : std::initializer_list<const char*>{"--windowed", "--record x", "--reset-tables", "--help", "--version",
                             "--kiosk --bogus", "--idle-return", "kiosk", nullptr}) {
        EXPECT_FALSE(app_options_from_session_text(text, &o)) << (text ? text : "null");
    }
    // Holds no option word at all, yet it is refused, unlike the empty text below.
    std::string long_text(200, ' ');
    EXPECT_FALSE(app_options_from_session_text(long_text.c_str(), &o));
    // The empty text is what a game with neither kiosk option records, so it must be accepted and
    // give the defaults.
    EXPECT_TRUE(app_options_from_session_text("", &o));
    EXPECT_EQ(o.kiosk, 0);
    EXPECT_EQ(app_options_idle_seconds(&o), 0u);
}

TEST(GameFolder, TheProgramsFolderComesFromItsPath)
{
    // The folder is what comes before the last slash, except that a program directly under the
    // root keeps "/". A bare name or a null path has no folder part and gives 0.
    const struct {
        const char* path;
        int found;
        const char* folder;
    } cases[] = {
        {"/usr/lib/bourselo/bourselo", 1, "/usr/lib/bourselo"},
        {"/bourselo", 1, "/"},
        {"build/game/bourselo", 1, "build/game"},
        {"bourselo", 0, ""},
        {nullptr, 0, ""},
    };
    for (const auto& c : cases) {
        char out[64] = "";
        EXPECT_EQ(game_folder_of(c.path, out, sizeof out), c.found) << (c.path ? c.path : "null");
        // The folder text is compared only when one was found.
        if (c.found) {
            EXPECT_STREQ(out, c.folder);
        }
    }
    // The folder needs 17 characters and a null. With 4 bytes the call must return 0 and not pass
    // off a cut path as the folder.
    char tiny[4];
    EXPECT_EQ(game_folder_of("/usr/lib/bourselo/bourselo", tiny, sizeof tiny), 0);
}

}  // namespace
