// Writes every wave file the game loads into the folder given as the first
// argument; the second is a scratch folder for the speech engine.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "snd_dsp.h"
#include "snd_fx.h"
#include "snd_music.h"
#include "snd_voice.h"
#include "snd_wav.h"

enum { KIND_FX, KIND_VOICE, KIND_MUSIC, KIND_FANFARE };

struct sound_entry {
    const char* file;
    int kind;
    const char* text;  // voices
    int index;         // effects, music and fanfares
    double trim_db;    // against the level of its kind
};

// Effects, voices and fanfares share one loudness so that no cue jumps out;
// the music sits 5 dB under them because it plays beneath all of them.
static const double RMS_CUE_DB = -18.0;
static const double RMS_MUSIC_DB = -23.0;
static const double PEAK_DB = -1.0;

static const sound_entry s_sounds[] = {
    {"hit_ok.wav", KIND_FX, nullptr, FX_CLICK, 0.0},
    {"music_setup.wav", KIND_MUSIC, nullptr, SND_SONG_SETUP, 0.0},
    {"music_track_1.wav", KIND_MUSIC, nullptr, SND_SONG_TRACK1, 0.0},
    {"music_track_2.wav", KIND_MUSIC, nullptr, SND_SONG_TRACK2, 0.0},

    {"game_select_stock_flash.wav", KIND_FX, nullptr, FX_PING, -2.0},
    {"game_stock_gold.wav", KIND_FX, nullptr, FX_GOLD, 0.0},
    {"game_stock_toys.wav", KIND_FX, nullptr, FX_TOYS, 0.0},
    {"game_stock_cars.wav", KIND_FX, nullptr, FX_CARS, 0.0},
    {"game_buy.wav", KIND_FX, nullptr, FX_BUY, 0.0},
    {"game_sell.wav", KIND_FX, nullptr, FX_SELL, 0.0},
    // The game starts these two again every frame or two while their flasher
    // shows, and the overlapping copies add up; they sit a little lower.
    {"game_news_flash.wav", KIND_FX, nullptr, FX_NEWS, -3.0},
    {"game_time_flash.wav", KIND_FX, nullptr, FX_ALARM, -3.0},
    {"game_profit.wav", KIND_FX, nullptr, FX_PROFIT, 0.0},
    {"game_loss.wav", KIND_FX, nullptr, FX_LOSS, 0.0},

    {"highs_high_score_1.wav", KIND_FANFARE, nullptr, 0, 0.0},
    {"highs_high_score_2.wav", KIND_FANFARE, nullptr, 1, 0.0},
    {"highs_oneday.wav", KIND_VOICE,
     "New high score! You are one of the best traders of the day!", 0, 0.0},
    {"highs_divs.wav", KIND_VOICE, "New high score for dividends!", 0, 0.0},
    {"highs_bigprof.wav", KIND_VOICE, "New high score for the biggest profit!", 0, 0.0},

    {"entername_say_entername.wav", KIND_VOICE, "Please enter your name", 0, 0.0},
    {"entername_hit_letter.wav", KIND_FX, nullptr, FX_KEY_TAP, 0.0},
    // Backspace is the gentler key: the same family of sound, quieter.
    {"entername_hit_backspace.wav", KIND_FX, nullptr, FX_KEY_SOFT, -3.0},
    {"entername_hit_clear.wav", KIND_FX, nullptr, FX_SWISH, 0.0},
    {"entername_no_more_space.wav", KIND_VOICE, "Sorry, no more room", 0, 0.0},

    {"choosechar_say_sel_char.wav", KIND_VOICE, "Pick your animal!", 0, 0.0},
    {"choosechar_char_turtle.wav", KIND_VOICE, "Turtle", 0, 0.0},
    {"choosechar_char_snake.wav", KIND_VOICE, "Snake", 0, 0.0},
    {"choosechar_char_toad.wav", KIND_VOICE, "Toad", 0, 0.0},
    {"choosechar_char_ali.wav", KIND_VOICE, "Alligator", 0, 0.0},
    {"choosechar_char_monkey.wav", KIND_VOICE, "Monkey", 0, 0.0},
    {"choosechar_char_bull.wav", KIND_VOICE, "Bull", 0, 0.0},
    {"choosechar_char_hippo.wav", KIND_VOICE, "Hippo", 0, 0.0},

    {"desc_stock_buttons.wav", KIND_VOICE,
     "Pick a company: Greedy Gold, Crazy Cars or Trendy Toys. See its price go up and down!", 0, 0.0},
    {"desc_buy_sell_button.wav", KIND_VOICE,
     "Press buy to spend your cash on shares. Press sell to sell them all. "
     "Watch the time bar: a profit gives you more time, a loss takes time away.",
     0, 0.0},
    {"desc_cash.wav", KIND_VOICE,
     "This is your cash. Buy low, sell high, and end the day with the most money! "
     "A dividend is money a company gives you for holding shares.",
     0, 0.0},

    {"final_tally.wav", KIND_FX, nullptr, FX_TICK, -2.0},
    {"final_smash.wav", KIND_FX, nullptr, FX_SMASH, 0.0},
};

static snd_buf* make_sound(const sound_entry* e, const char* work_path, int* voice_status)
{
    snd_buf* b = nullptr;
    // No fades for the music: the loop's end runs straight on into its start.
    double fade_in = 0.0;
    double fade_out = 0.0;
    double rms_db = RMS_CUE_DB;
    int wrap = 0;
    *voice_status = SND_VOICE_OK;
    switch (e->kind) {
    case KIND_FX:
        b = snd_fx(e->index);
        // 1 ms in keeps the attack crisp; 8 ms out (less for the tiny tick)
        // lands the tail on zero.
        fade_in = 0.001;
        fade_out = b && b->n < snd_samples(0.05) ? 0.004 : 0.008;
        break;
    case KIND_VOICE:
        b = snd_voice_say(e->text, work_path, voice_status);
        fade_in = 0.005;
        fade_out = 0.03;
        break;
    case KIND_FANFARE:
        b = snd_fanfare(e->index);
        fade_in = 0.001;
        fade_out = 0.05;
        break;
    case KIND_MUSIC:
        b = snd_song(e->index);
        rms_db = RMS_MUSIC_DB;
        wrap = 1;
        break;
    default:
        break;
    }
    if (b) {
        snd_fade(b, fade_in, fade_out);
        snd_level(b, rms_db + e->trim_db, PEAK_DB, wrap);
    }
    return b;
}

static int make_dir(const char* path)
{
    return mkdir(path, 0755) == 0 || errno == EEXIST;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: gen_sound <sound folder> <scratch folder>\n");
        return 2;
    }
    const char* out_dir = argv[1];
    if (!make_dir(out_dir) || !make_dir(argv[2])) {
        fprintf(stderr, "gen_sound: cannot create %s or %s\n", out_dir, argv[2]);
        return 1;
    }
    char work_path[1024];
    snprintf(work_path, sizeof work_path, "%s/voice.tmp.wav", argv[2]);
    int failed = 0;
    for (const sound_entry& e : s_sounds) {
        int voice_status = SND_VOICE_OK;
        snd_buf* b = make_sound(&e, work_path, &voice_status);
        if (voice_status == SND_VOICE_NO_ENGINE) {
            fprintf(stderr,
                    "gen_sound: espeak-ng is not installed; the spoken lines need it.\n"
                    "  Install the Debian package espeak-ng (run.sh and test.sh do this).\n");
            return 1;
        }
        char path[1024];
        char part[1040];
        snprintf(path, sizeof path, "%s/%s", out_dir, e.file);
        snprintf(part, sizeof part, "%s.part", path);
        // Written beside the target and renamed, so an interrupted build
        // never leaves a truncated wave that the game would try to play.
        if (!b || !snd_wav_write(part, b) || rename(part, path) != 0) {
            fprintf(stderr, "gen_sound: could not make %s\n", path);
            failed = 1;
        } else {
            printf("%-30s %6.2f s  rms %6.1f dBFS  peak %5.1f dBFS\n", e.file,
                   (double)b->n / SND_RATE, snd_rms_db(b), snd_peak_db(b));
        }
        snd_buf_free(b);
    }
    return failed;
}
