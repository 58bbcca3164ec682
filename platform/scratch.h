#pragma once
// A fresh working folder under /tmp for a tool or a test that writes files:
// entered when made, and left and removed with everything in it, so a run
// never touches another's files or the ready-to-run folder's.

// What the folder holds besides what its user writes there.
enum plat_scratch_content : unsigned {
    PLAT_SCRATCH_ART = 1,         // an empty art/
    PLAT_SCRATCH_SOUND = 2,       // an empty sound/
    PLAT_SCRATCH_GAME_ART = 4,    // art/ linked to the game folder's
    PLAT_SCRATCH_GAME_SOUND = 8,  // sound/ linked to the game folder's
};

struct plat_scratch {
    char home[4096] = {};  // where its user was before
    char path[64] = {};    // empty while no folder is entered
};

// Makes /tmp/PREFIX_XXXXXX with the content and enters it. The links point
// into game_dir (relative to where the caller stands), and only to what it
// holds: a game folder without sound gives a folder without sound/. 0, with
// no folder left behind, when any step fails or a link is asked for
// without a game folder.
int plat_scratch_enter(plat_scratch* s, const char* prefix, unsigned content,
                       const char* game_dir);
// Goes back to where the user was and removes the folder; nothing when no
// folder is entered. 0 when the way back failed.
int plat_scratch_leave(plat_scratch* s);
