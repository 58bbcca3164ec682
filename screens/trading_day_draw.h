#pragma once
// The trading day's picture, drawn from g_day and the day's hand-off values
// alone: background, time bar, flashers, certificate, graph, buttons,
// portrait and balloon, cash, name, ticker and cursor.

// 1 while the day is drawn: in the running state, or in the attract loop's
// demonstration sub-mode, and only once the day is set up.
int day_drawn_now(void);
// Clears the back buffer and draws the frame g_day holds, changing nothing,
// then holds the frame to at least 30 ms after g_frame_time; it does not
// show it. 1 when it drew, 0 when the day is not drawn now.
int day_draw(void);
