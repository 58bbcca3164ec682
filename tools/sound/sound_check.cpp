// Checks the generated sound folder the way the game and a listener meet it:
// every file the screens load is there under its exact name, is a wave file
// the mixer accepts, is audible without clipping, is as short as the moment
// it accompanies, and the music loops without a click.
//
// The wave reader here is written apart from the generator's writer on
// purpose, so a mistake in one is not mirrored by the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

static std::string g_sound_dir = "sound";

enum { KIND_TICK, KIND_CUE, KIND_VOICE, KIND_FANFARE, KIND_MUSIC };

struct wanted_file {
    const char* name;
    int kind;
};

// The names the screens load, each with the kind of moment it serves.
static const wanted_file s_wanted[] = {
    // Start-up's shared sounds.
    {"hit_ok.wav", KIND_CUE},
    {"music_setup.wav", KIND_MUSIC},
    {"music_track_1.wav", KIND_MUSIC},
    {"music_track_2.wav", KIND_MUSIC},
    // The trading day. The flash sounds are restarted every frame or two
    // while their flasher shows, so each must be over by then.
    {"game_select_stock_flash.wav", KIND_CUE},
    {"game_stock_gold.wav", KIND_CUE},
    {"game_stock_toys.wav", KIND_CUE},
    {"game_stock_cars.wav", KIND_CUE},
    {"game_buy.wav", KIND_CUE},
    {"game_sell.wav", KIND_CUE},
    {"game_news_flash.wav", KIND_TICK},
    {"game_time_flash.wav", KIND_TICK},
    {"game_profit.wav", KIND_CUE},
    {"game_loss.wav", KIND_CUE},
    // High-score display.
    {"highs_high_score_1.wav", KIND_FANFARE},
    {"highs_high_score_2.wav", KIND_FANFARE},
    {"highs_oneday.wav", KIND_VOICE},
    {"highs_divs.wav", KIND_VOICE},
    {"highs_bigprof.wav", KIND_VOICE},
    // Name entry: keys repeat while held, so their taps are short too.
    {"entername_say_entername.wav", KIND_VOICE},
    {"entername_hit_letter.wav", KIND_TICK},
    {"entername_hit_backspace.wav", KIND_TICK},
    {"entername_hit_clear.wav", KIND_CUE},
    {"entername_no_more_space.wav", KIND_VOICE},
    // Character select.
    {"choosechar_say_sel_char.wav", KIND_VOICE},
    {"choosechar_char_turtle.wav", KIND_VOICE},
    {"choosechar_char_snake.wav", KIND_VOICE},
    {"choosechar_char_toad.wav", KIND_VOICE},
    {"choosechar_char_ali.wav", KIND_VOICE},
    {"choosechar_char_monkey.wav", KIND_VOICE},
    {"choosechar_char_bull.wav", KIND_VOICE},
    {"choosechar_char_hippo.wav", KIND_VOICE},
    // How to play.
    {"desc_stock_buttons.wav", KIND_VOICE},
    {"desc_buy_sell_button.wav", KIND_VOICE},
    {"desc_cash.wav", KIND_VOICE},
    // Final tally: the tick plays on every frame of the count-up.
    {"final_tally.wav", KIND_TICK},
    {"final_smash.wav", KIND_CUE},
};

// Length in seconds and whole-file RMS in dBFS each kind must keep to. The
// music sits under everything else, the cues and voices share one level.
struct kind_limits {
    double min_secs;
    double max_secs;
    double min_rms_db;
    double max_rms_db;
};

static const kind_limits s_limits[] = {
    {0.01, 0.25, -26.0, -14.0},  // KIND_TICK
    {0.05, 3.0, -24.0, -14.0},   // KIND_CUE
    {0.3, 12.0, -24.0, -14.0},   // KIND_VOICE
    {1.5, 4.0, -24.0, -14.0},    // KIND_FANFARE
    {20.0, 120.0, -30.0, -18.0}, // KIND_MUSIC
};

struct wave {
    int ok;
    std::string problem;
    uint32_t rate;
    uint16_t channels;
    std::vector<double> samples; // channels mixed, -1..1 of full scale
    int max_run_at_full;         // longest run of samples at the rails
};

static uint32_t le32(const uint8_t* p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

static uint16_t le16(const uint8_t* p)
{
    return (uint16_t)(p[0] | (p[1] << 8));
}

static wave fail(const char* why)
{
    wave w = {};
    w.problem = why;
    return w;
}

// Strict: the RIFF size must match the file, the format must be plain
// 16-bit PCM with consistent block and byte rates, and the data chunk must
// hold whole frames inside the file.
static wave read_wave(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) {
        return fail("missing");
    }
    std::vector<uint8_t> bytes;
    uint8_t block[65536];
    size_t got;
    while ((got = fread(block, 1, sizeof block, f)) > 0) {
        bytes.insert(bytes.end(), block, block + got);
    }
    fclose(f);
    if (bytes.size() < 44 || memcmp(bytes.data(), "RIFF", 4) != 0 ||
        memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return fail("not a RIFF WAVE file");
    }
    if (le32(bytes.data() + 4) != bytes.size() - 8) {
        return fail("RIFF size does not match the file");
    }
    wave w = {};
    int have_fmt = 0;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* head = bytes.data() + pos;
        uint32_t len = le32(head + 4);
        if (pos + 8 + (size_t)len > bytes.size()) {
            return fail("chunk runs past the end of the file");
        }
        const uint8_t* body = head + 8;
        if (memcmp(head, "fmt ", 4) == 0) {
            if (len < 16) {
                return fail("short fmt chunk");
            }
            uint16_t format = le16(body);
            w.channels = le16(body + 2);
            w.rate = le32(body + 4);
            uint32_t byte_rate = le32(body + 8);
            uint16_t align = le16(body + 12);
            uint16_t bits = le16(body + 14);
            if (format != 1 || bits != 16) {
                return fail("not 16-bit PCM");
            }
            if (w.channels < 1 || w.channels > 2) {
                return fail("neither mono nor stereo");
            }
            if (align != 2 * w.channels || byte_rate != w.rate * align) {
                return fail("block align or byte rate inconsistent");
            }
            have_fmt = 1;
        } else if (memcmp(head, "data", 4) == 0) {
            if (!have_fmt) {
                return fail("data before fmt");
            }
            if (len % (2u * w.channels) != 0) {
                return fail("data is not whole frames");
            }
            uint32_t frames = len / (2u * w.channels);
            w.samples.resize(frames);
            int run = 0;
            for (uint32_t i = 0; i < frames; i++) {
                double sum = 0.0;
                int rail = 0;
                for (uint16_t c = 0; c < w.channels; c++) {
                    int16_t v = (int16_t)le16(body + 2u * (i * w.channels + c));
                    rail |= v == 32767 || v == -32768;
                    sum += v / 32768.0;
                }
                run = rail ? run + 1 : 0;
                w.max_run_at_full = std::max(w.max_run_at_full, run);
                w.samples[i] = sum / w.channels;
            }
            w.ok = 1;
        }
        pos += 8 + (size_t)len + (len & 1u);
    }
    if (!w.ok) {
        return fail("no data chunk");
    }
    return w;
}

static double db(double v)
{
    return v > 1e-12 ? 20.0 * std::log10(v) : -240.0;
}

static double rms_db(const std::vector<double>& s)
{
    double sum = 0.0;
    for (double v : s) {
        sum += v * v;
    }
    return s.empty() ? -240.0 : db(std::sqrt(sum / s.size()));
}

static double peak(const std::vector<double>& s)
{
    double p = 0.0;
    for (double v : s) {
        p = std::max(p, std::fabs(v));
    }
    return p;
}

// A loop's seam (last sample into first) must be an ordinary step of the
// signal around it: at most three times the median step within 50 ms either
// side. A smooth tone's steepest step is only 1.4 times its median, so any
// continuous seam passes; the maximum would be the wrong yardstick, since
// the hats' and drums' own edges are the largest steps and a cut could hide
// behind them.
static int seam_is_smooth(const std::vector<double>& s, std::string* why)
{
    const long W = 2205;
    long n = (long)s.size();
    if (n < 4 * W) {
        *why = "too short to judge";
        return 0;
    }
    auto at = [&](long i) { return s[(size_t)(((i % n) + n) % n)]; };
    double seam = std::fabs(at(0) - at(-1));
    std::vector<double> steps;
    for (long i = -W; i < W; i++) {
        if (i != 0) {
            steps.push_back(std::fabs(at(i) - at(i - 1)));
        }
    }
    std::sort(steps.begin(), steps.end());
    double normal = 3.0 * steps[steps.size() / 2];
    // A few quantisation steps of allowance for near-silent seams.
    if (seam > normal + 3.0 / 32768.0) {
        char text[160];
        snprintf(text, sizeof text, "seam jumps %.5f, three times the median nearby step is %.5f", seam,
                 normal);
        *why = text;
        return 0;
    }
    return 1;
}

// Names the file in failure reports instead of dumping the record's bytes.
static void PrintTo(const wanted_file& want, std::ostream* os)
{
    *os << want.name;
}

class SoundFile : public ::testing::TestWithParam<wanted_file> {};

TEST_P(SoundFile, IsAudibleUnclippedAndFitsItsMoment)
{
    const wanted_file& want = GetParam();
    wave w = read_wave(g_sound_dir + "/" + want.name);
    ASSERT_TRUE(w.ok) << want.name << ": " << w.problem;
    ASSERT_TRUE(w.rate == 44100 || w.rate == 22050) << want.name << ": rate " << w.rate;
    ASSERT_FALSE(w.samples.empty()) << want.name << ": no samples";

    const kind_limits& lim = s_limits[want.kind];
    double secs = (double)w.samples.size() / w.rate;
    EXPECT_GE(secs, lim.min_secs) << want.name;
    EXPECT_LE(secs, lim.max_secs) << want.name;

    double pk = peak(w.samples);
    double rms = rms_db(w.samples);
    EXPECT_GT(db(pk), -24.0) << want.name << ": practically silent";
    EXPECT_LT(db(pk), -0.5) << want.name << ": peaks at full scale";
    EXPECT_LE(w.max_run_at_full, 1) << want.name << ": clipped run of " << w.max_run_at_full;
    EXPECT_GE(rms, lim.min_rms_db) << want.name << ": too quiet";
    EXPECT_LE(rms, lim.max_rms_db) << want.name << ": too loud";

    if (want.kind == KIND_MUSIC) {
        std::string why;
        EXPECT_TRUE(seam_is_smooth(w.samples, &why)) << want.name << ": " << why;
    } else {
        // A one-shot starts and ends at rest; anything else clicks.
        EXPECT_LT(std::fabs(w.samples.front()), 0.01) << want.name << ": starts with a step";
        EXPECT_LT(std::fabs(w.samples.back()), 0.01) << want.name << ": ends with a step";
    }
}

INSTANTIATE_TEST_SUITE_P(Folder, SoundFile, ::testing::ValuesIn(s_wanted),
                         [](const ::testing::TestParamInfo<wanted_file>& info) {
                             std::string name = info.param.name;
                             name = name.substr(0, name.size() - 4);
                             return name;
                         });

TEST(SoundFolder, AllFilesShareOneRateAndMusicSitsUnderTheCues)
{
    uint32_t rate = 0;
    std::vector<double> cue_rms;
    std::vector<double> music_rms;
    for (const wanted_file& want : s_wanted) {
        wave w = read_wave(g_sound_dir + "/" + want.name);
        if (!w.ok) {
            continue; // reported by the file's own test
        }
        if (rate == 0) {
            rate = w.rate;
        }
        EXPECT_EQ(w.rate, rate) << want.name << " differs from the first file's rate";
        (want.kind == KIND_MUSIC ? music_rms : cue_rms).push_back(rms_db(w.samples));
    }
    ASSERT_FALSE(cue_rms.empty());
    ASSERT_FALSE(music_rms.empty());
    std::sort(cue_rms.begin(), cue_rms.end());
    double median = cue_rms[cue_rms.size() / 2];
    for (double m : music_rms) {
        EXPECT_LE(m, median - 2.0) << "music would cover the voices and effects";
    }
}

// The seam check itself, on a tone whose loop is whole cycles and on the
// same tone cut a fraction of a cycle short.
TEST(SeamCheck, PassesWholeCyclesAndCatchesACut)
{
    struct seam_case {
        const char* what;
        double cycles; // of a 441 Hz tone in the loop
        int smooth;
    } cases[] = {
        {"whole cycles", 441.0, 1},
        {"a quarter cycle short", 440.75, 0},
        {"a tenth of a cycle over", 441.1, 0},
    };
    for (const seam_case& c : cases) {
        size_t n = (size_t)std::lround(c.cycles * 100.0);
        ASSERT_GT(n, 4u * 2205u);
        std::vector<double> s(n);
        for (size_t i = 0; i < n; i++) {
            s[i] = 0.5 * std::sin(2.0 * M_PI * 441.0 * (double)i / 44100.0);
        }
        std::string why;
        EXPECT_EQ(seam_is_smooth(s, &why), c.smooth) << c.what << " " << why;
    }
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc > 1) {
        g_sound_dir = argv[1];
    }
    return RUN_ALL_TESTS();
}
