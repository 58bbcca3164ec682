#include "si_ticker.h"

#include <cstring>

#include "si_font.h"
#include "si_util.h"

si_ticker* si_ticker_create(si_point position, si_size extent, si_font* font,
                            uint32_t capacity, int32_t duration)
{
    if (capacity > SI_TICKER_MAX_CELLS) {
        si_report("si_ticker:si_ticker_create:exceeded max buffer size");
        capacity = SI_TICKER_MAX_CELLS;
    }
    si_ticker* ticker = SI_ALLOC(si_ticker);
    if (!ticker) {
        return nullptr;
    }
    // One byte more than the cells, so a ticker of no cells still owns a
    // block and the drawing loop never needs to know.
    ticker->buffer = static_cast<char*>(si_alloc(capacity + 1, __FILE__, __LINE__));
    if (!ticker->buffer) {
        si_free(ticker);
        return nullptr;
    }
    ticker->position = position;
    ticker->extent = extent;
    ticker->font = font;
    ticker->capacity = capacity;
    ticker->duration = duration;
    return ticker;
}

void si_ticker_text_add(si_ticker* ticker, const char* text)
{
    size_t len = strlen(text);
    if (len >= ticker->capacity) {
        si_report("si_ticker:si_ticker_text_add:text len too long");
        return;
    }
    ticker->remaining = ticker->duration;
    memset(ticker->buffer, ' ', ticker->capacity);
    // A third of the free cells before the text: headlines of different
    // lengths start near the same place without being centred.
    uint32_t start = (ticker->capacity - static_cast<uint32_t>(len)) / 3 + 1;
    memcpy(ticker->buffer + start, text, len);
}

void si_ticker_update(si_ticker* ticker)
{
    if (ticker->remaining <= 0) {
        return;
    }
    ticker->remaining--;
    if (ticker->remaining <= 0) {
        memset(ticker->buffer, ' ', ticker->capacity);
    }
}

void si_ticker_draw(si_ticker* ticker)
{
    if (ticker->remaining <= 0 || !ticker->font) {
        return;
    }
    const si_font* font = ticker->font;
    si_point pen = ticker->position;
    for (uint32_t i = 0; i < ticker->capacity; i++) {
        int c = static_cast<signed char>(ticker->buffer[i]);
        if (c >= SI_FONT_FIRST_CHAR && c < SI_FONT_FIRST_CHAR + SI_FONT_GLYPHS) {
            si_size glyph = Si_Font_Drawchar(ticker->font, static_cast<char>(c), pen);
            pen.x += glyph.width + font->spacing;
        } else {
            pen.x += font->space_width;
        }
    }
}

void si_ticker_destroy(si_ticker* ticker)
{
    if (!ticker) {
        return;
    }
    si_free(ticker->buffer);
    si_free(ticker);
}
