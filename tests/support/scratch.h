#pragma once
// ctest runs the tests of one program side by side in the same working
// folder; a program whose tests write fixed file names there calls this from
// a static initializer, and each of its tests then runs in a fresh folder of
// its own (removed after the test; a failed test's picture is kept beside it).
int support_scratch_folder_per_test(void);
