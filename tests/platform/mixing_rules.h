#pragma once
// The mixing rules as short scripts that both twins play: primaries cut
// each other off, loops are never cut and cut nothing, secondaries overlap,
// a stop silences every instance, an instance ends after its length, and
// with every channel taken the oldest short sound makes room. Each step
// says how many instances of which sounds play once it is done.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/common/plat_internal.h"
#include "platform/platform.h"

namespace mixing_rules {

enum op { PLAY, FLOOD, WAIT, STOP, STOP_ALL, FREE };

struct step {
    op what;
    const char* sound;  // the case's wave it acts on, by name
    int primary;
    int loops;
    int amount;  // FLOOD: plays; WAIT: milliseconds
    // Instances playing afterwards, "voice=1 click=0"; "full" stands for as
    // many as played right after the flood ("click=full-1").
    const char* then;
};

inline step played(const char* sound, int primary, int loops, const char* then = "")
{
    return {PLAY, sound, primary, loops, 0, then};
}
inline step play(const char* sound, const char* then = "")
{
    return played(sound, 0, 0, then);
}
inline step primary(const char* sound, const char* then = "")
{
    return played(sound, 1, 0, then);
}
inline step loop(const char* sound, int loops, const char* then = "")
{
    return played(sound, 0, loops, then);
}
// The same sound started plays times over, far more than there are channels,
// as the beeps restarted every frame do.
inline step flood(const char* sound, int loops, int plays, const char* then = "")
{
    return {FLOOD, sound, 0, loops, plays, then};
}
inline step wait(int ms, const char* then = "")
{
    return {WAIT, nullptr, 0, 0, ms, then};
}
inline step stop(const char* sound, const char* then = "")
{
    return {STOP, sound, 0, 0, 0, then};
}
inline step stop_all(const char* then = "")
{
    return {STOP_ALL, nullptr, 0, 0, 0, then};
}
inline step release(const char* sound, const char* then = "")
{
    return {FREE, sound, 0, 0, 0, then};
}

struct wave {
    const char* name;  // the file is name.wav
    uint32_t ms;
};

struct mix_case {
    const char* label;
    std::vector<wave> waves;
    std::vector<step> steps;
    // What the headless twin records, "play voice.wav p1 l0" a line; empty
    // where a flood would make it hundreds of lines long.
    std::vector<std::string> record;
    // Waits that land on the very millisecond a sound ends: only the
    // headless twin's clock is that exact.
    bool headless_only = false;
};

inline const std::vector<mix_case>& cases()
{
    static const std::vector<mix_case> all = {
        {"next_primary_cuts_the_playing_one_but_not_the_music",
         {{"music", 100}, {"voice1", 3000}, {"voice2", 3000}},
         {loop("music", 1000), primary("voice1"), primary("voice2", "voice1=0 voice2=1 music=1")},
         {"play music.wav p0 l1000", "play voice1.wav p1 l0", "cut voice1.wav p1 l0", "play voice2.wav p1 l0"}},
        {"looping_sound_is_secondary_whatever_its_caller_asked",
         {{"music", 100}, {"voice1", 3000}, {"voice2", 3000}},
         {primary("voice1"), played("music", 1, 1000, "voice1=1"), primary("voice2", "music=1")},
         {"play voice1.wav p1 l0", "play music.wav p0 l1000", "cut voice1.wav p1 l0", "play voice2.wav p1 l0"}},
        {"secondary_instances_overlap_and_stop_silences_all",
         {{"click", 2000}, {"voice1", 3000}},
         {play("click"), wait(50), play("click", "click=2"),
          primary("voice1", "click=2"),  // a primary cuts no secondary
          stop("click", "click=0 voice1=1")},
         {"play click.wav p0 l0", "play click.wav p0 l0", "play voice1.wav p1 l0", "stop click.wav p0 l0"}},
        {"instances_end_after_their_length_on_the_clock",
         {{"click", 200}, {"music", 100}},
         {play("click"), wait(150), play("click"), wait(49, "click=2"),
          wait(1, "click=1"),  // the first reaches 200 ms
          wait(150, "click=0"),
          // Repeats count: 100 ms played 3 times.
          loop("music", 2), wait(299, "music=1"), wait(1, "music=0")},
         {"play click.wav p0 l0", "play click.wav p0 l0", "play music.wav p0 l2"},
         true},
        {"a_finished_primary_is_not_cut_again",
         {{"voice1", 3000}, {"voice2", 3000}},
         {primary("voice1"), wait(3000, "voice1=0"), primary("voice2", "voice2=1")},
         {"play voice1.wav p1 l0", "play voice2.wav p1 l0"},
         true},
        {"stop_all_and_free_silence_everything",
         {{"music", 100}, {"click", 200}},
         {loop("music", 1000), play("click"), stop_all("music=0 click=0"), play("click"),
          release("click", "click=0")},
         {"play music.wav p0 l1000", "play click.wav p0 l0", "stop * p0 l0", "play click.wav p0 l0"}},
        // A voice-over or a press must still be heard over the beeps, and
        // the music must go on.
        {"with_every_channel_taken_the_oldest_short_sound_makes_room",
         {{"music", 2000}, {"click", 2000}, {"voice1", 2000}, {"voice2", 2000}},
         {loop("music", 1000), flood("click", 0, 500),
          primary("voice1", "voice1=1 music=1 click=full-1"),
          // The next click takes an older click's channel, never the voice's.
          play("click", "click=full-1 voice1=1"),
          // The next primary still cuts the first and takes its place.
          primary("voice2", "voice1=0 voice2=1 click=full-1")},
         {}},
        {"music_and_the_primary_are_never_taken_for_a_new_sound",
         {{"voice1", 3000}, {"music", 100}, {"click", 200}},
         {primary("voice1"), flood("music", 1000, 500), play("click", "click=0 music=full voice1=1")},
         {}},
        {"blips_overlap_under_the_voices_and_end_by_themselves",
         {{"voice_a", 2000}, {"voice_b", 2000}, {"blip", 150}},
         {primary("voice_a"), play("blip"), play("blip", "voice_a=1 blip=2"),
          primary("voice_b", "voice_a=0 voice_b=1"), wait(600, "blip=0 voice_b=1"),
          loop("blip", 5, "voice_b=1"),  // looping: cuts nothing
          stop("voice_b", "voice_b=0 blip=1"), stop_all("blip=0")},
         {"play voice_a.wav p1 l0", "play blip.wav p0 l0", "play blip.wav p0 l0", "cut voice_a.wav p1 l0",
          "play voice_b.wav p1 l0", "play blip.wav p0 l5", "stop voice_b.wav p0 l0", "stop * p0 l0"}},
        // Long enough that the SDL twin streams the first from its file:
        // the second can't have the stream and still plays.
        {"long_loops_mix_with_each_other_and_each_stops_on_its_own",
         {{"music_a", 16000}, {"music_b", 16000}},
         {loop("music_a", 1000), loop("music_b", 1000), loop("music_b", 1000, "music_a=1 music_b=2"),
          stop("music_a", "music_a=0 music_b=2"), loop("music_a", 1000, "music_a=1"),
          release("music_a", "music_b=2"), stop("music_b", "music_b=0")},
         {"play music_a.wav p0 l1000", "play music_b.wav p0 l1000", "play music_b.wav p0 l1000",
          "stop music_a.wav p0 l0", "play music_a.wav p0 l1000", "stop music_b.wav p0 l0"}},
    };
    return all;
}

// The cases a twin that plays in real time can run.
inline std::vector<mix_case> real_time_cases()
{
    std::vector<mix_case> out;
    for (const mix_case& c : cases()) {
        if (!c.headless_only) {
            out.push_back(c);
        }
    }
    return out;
}

inline std::string case_name(const testing::TestParamInfo<mix_case>& info)
{
    return info.param.label;
}

inline void PrintTo(const mix_case& c, std::ostream* os)
{
    *os << c.label;
}

// The case's sounds, loaded through a folder so that their names are seen
// without it, on the audio opened for the case; whatever is still loaded
// is freed and the audio closed on the way out, a failed step's too.
struct session {
    std::vector<std::string> files;
    std::vector<plat_sound*> sounds;
    bool open = false;
    ~session()
    {
        for (plat_sound* s : sounds) {
            plat_sound_free(s);
        }
        if (open) {
            plat_audio_close();
        }
    }
    int index(const char* name) const
    {
        for (size_t i = 0; i < files.size(); i++) {
            if (files[i] == std::string(name) + ".wav") {
                return static_cast<int>(i);
            }
        }
        ADD_FAILURE() << "no wave " << name << " in the case";
        return -1;
    }
};

inline void check_counts(const session& ses, const char* then, int full)
{
    std::istringstream words(then);
    std::string word;
    while (words >> word) {
        size_t eq = word.find('=');
        ASSERT_NE(eq, std::string::npos) << word;
        std::string name = word.substr(0, eq);
        std::string value = word.substr(eq + 1);
        int want = value.rfind("full", 0) == 0 ? full + atoi(value.c_str() + 4) : atoi(value.c_str());
        ASSERT_GE(ses.index(name.c_str()), 0);
        EXPECT_EQ(plat_mix_playing((name + ".wav").c_str()), want) << word;
    }
}

// Plays the case on the twin linked in; write makes a wave of that many
// milliseconds.
inline void play_case(const mix_case& c, bool (*write)(const char* path, uint32_t ms))
{
    session ses;
    for (const wave& w : c.waves) {
        std::string file = std::string(w.name) + ".wav";
        ASSERT_TRUE(write(file.c_str(), w.ms)) << file;
        ses.files.push_back(file);
    }
    ASSERT_EQ(plat_audio_open(), PLAT_OK);
    ses.open = true;
    for (const std::string& file : ses.files) {
        ses.sounds.push_back(plat_sound_load(("./" + file).c_str()));
        ASSERT_NE(ses.sounds.back(), nullptr) << file;
    }
    int full = 0;
    for (size_t i = 0; i < c.steps.size(); i++) {
        const step& s = c.steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        plat_sound* sound = nullptr;
        int at = -1;
        if (s.sound) {
            at = ses.index(s.sound);
            ASSERT_GE(at, 0);
            sound = ses.sounds[at];
        }
        switch (s.what) {
        case PLAY:
            plat_sound_play(sound, s.primary, s.loops);
            break;
        case FLOOD:
            for (int k = 0; k < s.amount; k++) {
                plat_sound_play(sound, s.primary, s.loops);
            }
            full = plat_mix_playing(ses.files[at].c_str());
            ASSERT_GT(full, 0);
            break;
        case WAIT:
            plat_sleep_ms(static_cast<uint32_t>(s.amount));
            break;
        case STOP:
            plat_sound_stop(sound);
            break;
        case STOP_ALL:
            plat_sound_stop_all();
            break;
        case FREE:
            plat_sound_free(sound);
            ses.sounds[at] = nullptr;
            break;
        }
        check_counts(ses, s.then, full);
    }
}

}  // namespace mixing_rules
