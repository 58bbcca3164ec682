#pragma once
// The trading day as a screen: its enter, update, draw and exit.
#include "screens/screen.h"

extern const screen_ops trading_day_screen;
