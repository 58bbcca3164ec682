#pragma once
// How an authored session may begin: straight in a screen instead of at the
// kiosk's first one, so a session of the trading day does not hang on the
// screens before it. The text is the session's start line:
//   day CHARACTER [NAME]    a real trading day, for that animal (a name
//                           such as toad, or its number) and player name
#include <cstdint>

// 1 when the text is a start this replayer knows.
int start_valid(const char* text);
// Sets the game up as the text says; run just before the first frame.
void start_apply(const char* text);
