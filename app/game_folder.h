#pragma once
// Finds the folder the game runs in before anything is read or written:
// the current one when it holds art/, otherwise the program's own.
#include <cstddef>

// 1 once the process stands in a folder holding art/. 0 after one line on
// stderr naming the folders looked in; nothing has been written anywhere.
// exe is the program's own path (the kernel's link to it when null).
int game_folder_enter(const char* exe);
// The folder of the program's path, into out; 0 when it has none.
int game_folder_of(const char* path, char* out, size_t size);
