#pragma once
// Where the high-score tables write their rows: shared by the attract loop,
// which draws the texts, and the art generator, which draws the panels and
// column headers under them. Two columns of ten rows; each column holds the
// widest name the keyboard can type and the widest amount ($44,444,444.44 in
// the tables' font, wider than the tally's cap of $100,000,000.00) side by
// side.
enum {
    TABLE_ROW_Y = 138,          // the first row's top
    TABLE_ROW_STEP = 22,
    TABLE_LEFT_X = 22,          // the place's x, rows 0 to 9
    TABLE_RIGHT_X = 336,        // rows 10 to 19
    TABLE_NAME_DX = 23,         // the name's x, from the place's
    TABLE_SCORE_RIGHT_DX = 282, // the column after the score's last, from the place's
    TABLE_PANEL_PAD = 10        // the panel's edge outside the place and the score
};
