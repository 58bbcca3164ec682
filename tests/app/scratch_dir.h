#pragma once
// A fresh working folder for a test that starts the game: the generated art/
// is linked in, sound/ starts empty, and the high-score files stay there.
#include <string>

// Makes the folder and enters it; with_art false leaves art/ out, so the
// fonts can't be made.
void scratch_dir_enter(bool with_art = true);
// Goes back to where the test started and removes the folder.
void scratch_dir_leave(void);
std::string scratch_dir_path(void);
