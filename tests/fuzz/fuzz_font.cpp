// The font scan over arbitrary bitmaps: the input is a bitmap file, its
// first bytes (inside the file's own header, which the reader ignores
// there) choose the size the font asks for and its colour key. Every font
// built draws every character without reading outside its glyphs.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "tests/fuzz/fuzz_check.h"
#include "platform/headless.h"
#include "si/si_font.h"
#include "si/si_image.h"
#include "si/si_video.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int ready = [] {
        fuzz_enter_scratch(TEST_SCRATCH_ART);
        headless_reset();
        si_image_set_folder("art");
        return si_video_create(nullptr, 640, 480, 1, 32);
    }();
    FUZZ_CHECK(ready == 1);
    if (size < 10) {
        return 0;
    }
    // Bytes 6 to 9 of a BMP are reserved: a size up to the screen's and a
    // key among the game's three.
    int32_t w = 1 + (data[6] | (data[7] << 8)) % 640;
    int32_t h = 1 + (data[8] | ((data[9] & 0x7F) << 8)) % 480;
    static const uint32_t keys[] = {0x000000, 0xFFFFFF, 0x71479C};
    uint32_t key = keys[(data[9] >> 7) + (data[7] & 1)];
    FILE* f = fopen("art/f.bmp", "wb");
    FUZZ_CHECK(f != nullptr);
    FUZZ_CHECK(fwrite(data, 1, size, f) == size);
    fclose(f);
    si_font* font = si_font_create("f.bmp", {w, h}, 1, 4, 10, key);
    if (!font) {
        return 0;
    }
    for (int k = 0; k < SI_FONT_GLYPHS; k++) {
        const si_font_rect& r = font->rects[k];
        FUZZ_CHECK(r.width >= 0 && r.x >= 0 && r.x + r.width <= w && r.y >= 0 && r.y + r.height <= h);
    }
    char text[SI_FONT_GLYPHS + 3];
    for (int k = 0; k < SI_FONT_GLYPHS; k++) {
        text[k] = static_cast<char>(SI_FONT_FIRST_CHAR + k);
    }
    text[SI_FONT_GLYPHS] = ' ';
    text[SI_FONT_GLYPHS + 1] = '\n';
    text[SI_FONT_GLYPHS + 2] = 0;
    uint32_t limit = 300;
    Si_Font_Drawstring(font, text, {0, 0}, nullptr);
    Si_Font_Drawstring(font, text, {0, 100}, &limit);
    si_font_destroy(font);
    return 0;
}
