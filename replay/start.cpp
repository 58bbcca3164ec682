/*
 * Turns a session's start line into the game's globals, so that play begins at the entry to a
 * trading day; checking and applying share one parser, so both accept the same texts.
 */
#include "start.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "game/game.h"
#include "game/globals.h"

static const char* const ANIMALS[] = {"turtle", "snake", "toad", "alligator", "monkey", "bull", "hippo"};

struct start_spec {
    int32_t character;
    char name[11];
};

static int parse(const char* text, start_spec* out)
{
    char verb[16] = "";
    char animal[16] = "";
    char name[16] = "";
    int n = sscanf(text, "%15s %15s %15s", verb, animal, name);
    // The buffer holds 15 characters, more than a name may have, so a name of 11 is refused rather
    // than cut to fit.
    if (n < 2 || strcmp(verb, "day") != 0 || strlen(name) > 10) {
        return 0;
    }
    out->character = CHAR_NONE;
    for (int i = 0; i < (int)(sizeof ANIMALS / sizeof ANIMALS[0]); i++) {
        // An animal goes by name in either case or by its single digit: "2" and "Toad" both give
        // 2.
        if (strcasecmp(animal, ANIMALS[i]) == 0 || (animal[0] == '0' + i && !animal[1])) {
            out->character = i;
        }
    }
    snprintf(out->name, sizeof out->name, "%s", n == 3 ? name : "PLAYER");
    return out->character >= 0;
}

int start_valid(const char* text)
{
    start_spec spec;
    return parse(text, &spec);
}

void start_apply(const char* text)
{
    start_spec spec;
    if (!parse(text, &spec)) {
        return;
    }
    g_character = spec.character;
    // What the character select's exit sets.
    g_day.max_shares = day_max_shares(spec.character);
    snprintf(g_player_name, sizeof g_player_name, "%s", spec.name);
    g_state = SS_DAY_ENTER;
}
