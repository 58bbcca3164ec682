// The fast blits and fills against the plain per-pixel rule: a keyed blit
// leaves out exactly the pixels equal to the key and a plain one copies
// every pixel, whatever the width, the position, the pattern of key pixels,
// and whatever was written to the source since the last blit.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/support/picture.h"

namespace {

enum { DST_W = 80, DST_H = 24 };
const uint32_t KEY = 0x00000000;
const uint32_t INK = 0x00C08040;

uint32_t lcg(uint32_t* state)
{
    *state = *state * 1103515245u + 12345u;
    return *state >> 16;
}

// Source patterns: which pixels of a w x h source are key coloured.
enum pattern { OPAQUE, ALL_KEY, KEY_AT_ROW_ENDS, ALTERNATE, SPARSE_KEY, DENSE_KEY, RUNS };

const char* pattern_name(pattern p)
{
    static const char* names[] = {"opaque", "all_key", "key_at_row_ends", "alternate",
                                  "sparse_key", "dense_key", "runs"};
    return names[p];
}

picture make_source(int w, int h, pattern p, uint32_t seed)
{
    picture s{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
    uint32_t state = seed;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            bool key = false;
            switch (p) {
            case OPAQUE: key = false; break;
            case ALL_KEY: key = true; break;
            case KEY_AT_ROW_ENDS: key = x == 0 || x == w - 1; break;
            case ALTERNATE: key = ((x + y) & 1) != 0; break;
            case SPARSE_KEY: key = lcg(&state) % 8 == 0; break;
            case DENSE_KEY: key = lcg(&state) % 8 != 0; break;
            case RUNS: key = ((x / 5) + y) % 3 == 0; break;
            }
            s.px[static_cast<size_t>(y) * w + x] = key ? KEY : INK + static_cast<uint32_t>(x * 7 + y);
        }
    }
    return s;
}

// A destination no two pixels of which are alike, so a pixel drawn or left
// out wrongly always shows.
picture busy_picture(int w, int h)
{
    picture d{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
    for (size_t i = 0; i < d.px.size(); i++) {
        d.px[i] = 0x00100000u + static_cast<uint32_t>(i);
    }
    return d;
}

picture busy_destination()
{
    return busy_picture(DST_W, DST_H);
}

struct BlitRule : testing::Test {
    plat_surface* dst = nullptr;
    picture model;

    void SetUp() override
    {
        dst = plat_surface_create(DST_W, DST_H);
        ASSERT_NE(dst, nullptr);
        model = busy_destination();
        picture_load(dst, model);
    }

    void TearDown() override { plat_surface_destroy(dst); }

    // Blits through the platform and through the rule; the whole target
    // must agree, so a stray write outside the source's place shows too.
    void blit_both(int x, int y, plat_surface* src, const picture& src_model, bool keyed,
                   uint32_t key)
    {
        ASSERT_EQ(plat_surface_blit(dst, x, y, src, keyed, key), PLAT_OK);
        picture_rule_blit(&model, x, y, src_model, keyed, key);
        expect_model();
    }

    void expect_model()
    {
        picture got = picture_read(dst);
        for (int y = 0; y < DST_H; y++) {
            for (int x = 0; x < DST_W; x++) {
                size_t i = static_cast<size_t>(y) * DST_W + x;
                ASSERT_EQ(got.px[i], model.px[i]) << "at " << x << ", " << y;
            }
        }
    }
};

TEST_F(BlitRule, EveryWidthPatternAndPlaceDrawsWhatTheRuleDraws)
{
    std::vector<int> widths;
    for (int w = 1; w <= 17; w++) {
        widths.push_back(w);
    }
    widths.push_back(33);
    widths.push_back(DST_W - 1);
    const int heights[] = {1, 3};
    struct place {
        int x, y;
    };
    const place places[] = {{0, 0}, {1, 1}, {3, 5}, {7, 2}};
    const pattern patterns[] = {OPAQUE, ALL_KEY, KEY_AT_ROW_ENDS, ALTERNATE,
                                SPARSE_KEY, DENSE_KEY, RUNS};
    uint32_t seed = 1;
    for (pattern p : patterns) {
        for (int w : widths) {
            for (int h : heights) {
                picture src_model = make_source(w, h, p, seed++);
                plat_surface* src = plat_surface_create(w, h);
                ASSERT_NE(src, nullptr);
                picture_load(src, src_model);
                for (const place& at : places) {
                    if (at.x + w > DST_W) {
                        continue;
                    }
                    SCOPED_TRACE(testing::Message() << pattern_name(p) << " " << w << " x " << h
                                                    << " at " << at.x << ", " << at.y);
                    // Keyed twice (the second blit reuses what the first
                    // learnt of the source), then plain.
                    blit_both(at.x, at.y, src, src_model, true, KEY);
                    blit_both(at.x + 1 <= DST_W - w ? at.x + 1 : at.x, at.y + 1, src, src_model,
                              true, KEY);
                    blit_both(at.x, at.y, src, src_model, false, 0);
                    if (HasFatalFailure()) {
                        plat_surface_destroy(src);
                        return;
                    }
                }
                plat_surface_destroy(src);
            }
        }
    }
}

// A blit after the source was written must draw the new pixels, whichever
// way they were written; each edit turns a key pixel opaque at one row end
// and an opaque one into key at the other.
TEST_F(BlitRule, AnEditedSourceIsDrawnAsItIsNow)
{
    const int w = 13;
    const int h = 4;
    struct edit {
        const char* name;
        // Writes the change into the surface and the model alike.
        void (*apply)(plat_surface* src, picture* m);
    };
    const edit edits[] = {
        {"lock", [](plat_surface* src, picture* m) {
             uint32_t* px = nullptr;
             int pitch = 0;
             ASSERT_EQ(plat_surface_lock(src, &px, &pitch), PLAT_OK);
             px[0] = 0x00ABCDEF;
             px[w - 1] = KEY;
             plat_surface_unlock(src);
             m->px[0] = 0x00ABCDEF;
             m->px[w - 1] = KEY;
         }},
        {"set_colorref", [](plat_surface* src, picture* m) {
             ASSERT_EQ(plat_surface_set_colorref(src, 0, 1, 0x00EFCDAB), PLAT_OK);
             ASSERT_EQ(plat_surface_set_colorref(src, w - 1, 1, KEY), PLAT_OK);
             m->px[static_cast<size_t>(w)] = 0x00ABCDEF;
             m->px[static_cast<size_t>(2 * w - 1)] = KEY;
         }},
        {"fill_opaque", [](plat_surface* src, picture* m) {
             ASSERT_EQ(plat_surface_fill(src, 0x00010203), PLAT_OK);
             m->px.assign(m->px.size(), 0x00010203);
         }},
        {"fill_key", [](plat_surface* src, picture* m) {
             ASSERT_EQ(plat_surface_fill(src, KEY), PLAT_OK);
             m->px.assign(m->px.size(), KEY);
         }},
        {"blit_onto_it", [](plat_surface* src, picture* m) {
             plat_surface* dot = plat_surface_create(1, 1);
             ASSERT_NE(dot, nullptr);
             ASSERT_EQ(plat_surface_fill(dot, 0x00445566), PLAT_OK);
             ASSERT_EQ(plat_surface_blit(src, 0, 3, dot, 0, 0), PLAT_OK);
             plat_surface_destroy(dot);
             m->px[static_cast<size_t>(3 * w)] = 0x00445566;
         }},
        {"lose_and_restore", [](plat_surface* src, picture* m) {
             headless_lose_surfaces();
             ASSERT_EQ(plat_surface_restore(src), PLAT_OK);
             uint32_t* px = nullptr;
             int pitch = 0;
             ASSERT_EQ(plat_surface_lock(src, &px, &pitch), PLAT_OK);
             m->px.assign(px, px + static_cast<size_t>(w) * h);
             plat_surface_unlock(src);
         }},
    };
    for (const edit& e : edits) {
        SCOPED_TRACE(e.name);
        model = busy_destination();
        picture_load(dst, model);
        picture src_model = make_source(w, h, KEY_AT_ROW_ENDS, 7);
        plat_surface* src = plat_surface_create(w, h);
        ASSERT_NE(src, nullptr);
        picture_load(src, src_model);
        blit_both(1, 1, src, src_model, true, KEY);
        e.apply(src, &src_model);
        if (plat_surface_is_lost(dst)) {
            ASSERT_EQ(plat_surface_restore(dst), PLAT_OK);
            picture_load(dst, model);
        }
        blit_both(3, 7, src, src_model, true, KEY);
        plat_surface_destroy(src);
        if (HasFatalFailure()) {
            return;
        }
    }
}

// While a lock is held the memory may change at any moment, between blits
// as much as before them.
TEST_F(BlitRule, WritesUnderAHeldLockAreDrawn)
{
    picture src_model = make_source(9, 2, RUNS, 3);
    plat_surface* src = plat_surface_create(9, 2);
    ASSERT_NE(src, nullptr);
    picture_load(src, src_model);
    uint32_t* px = nullptr;
    int pitch = 0;
    ASSERT_EQ(plat_surface_lock(src, &px, &pitch), PLAT_OK);
    blit_both(2, 2, src, src_model, true, KEY);
    px[0] = KEY;
    px[8] = 0x00777777;
    src_model.px[0] = KEY;
    src_model.px[8] = 0x00777777;
    blit_both(4, 4, src, src_model, true, KEY);
    plat_surface_unlock(src);
    blit_both(6, 6, src, src_model, true, KEY);
    plat_surface_destroy(src);
}

// The same pixels left out under one key are drawn under another.
TEST_F(BlitRule, AnotherKeyLeavesOutOtherPixels)
{
    picture src_model = make_source(11, 3, RUNS, 5);
    src_model.px[4] = 0x00FF00FF;
    src_model.px[10] = 0x00FF00FF;
    plat_surface* src = plat_surface_create(11, 3);
    ASSERT_NE(src, nullptr);
    picture_load(src, src_model);
    blit_both(1, 1, src, src_model, true, KEY);
    blit_both(1, 5, src, src_model, true, 0x00FF00FF);
    blit_both(1, 9, src, src_model, true, KEY);
    plat_surface_destroy(src);
}

// What a source learnt of its runs is placed for the width of the surface
// it was last drawn onto; drawn in turn onto surfaces of other widths, and
// back, each must still get exactly what the rule draws. The source has an
// opaque row, a mixed one, one with runs and one wholly key, so that every
// kind of stretch lands somewhere a wrong offset would show.
TEST(BlitRuleWidths, OneSourceOntoDestinationsOfOtherWidthsInTurn)
{
    const int w = 12;
    const int h = 4;
    picture src_model{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
    for (int x = 0; x < w; x++) {
        src_model.px[static_cast<size_t>(x)] = INK + static_cast<uint32_t>(x);
        src_model.px[static_cast<size_t>(w + x)] =
            (x & 1) ? KEY : INK + 0x100u + static_cast<uint32_t>(x);
        src_model.px[static_cast<size_t>(2 * w + x)] =
            (x / 4) % 2 ? KEY : INK + 0x200u + static_cast<uint32_t>(x);
        src_model.px[static_cast<size_t>(3 * w + x)] = KEY;
    }
    plat_surface* src = plat_surface_create(w, h);
    ASSERT_NE(src, nullptr);
    picture_load(src, src_model);
    struct target {
        int width, height, x, y;
    };
    const target targets[] = {
        {80, 8, 5, 2}, {w, h, 0, 0}, {23, 9, 11, 5}, {80, 8, 0, 4}, {w + 1, 5, 1, 1},
    };
    for (const target& t : targets) {
        SCOPED_TRACE(testing::Message() << t.width << " x " << t.height << " at " << t.x << ", "
                                        << t.y);
        picture model = busy_picture(t.width, t.height);
        plat_surface* dst = plat_surface_create(t.width, t.height);
        ASSERT_NE(dst, nullptr);
        picture_load(dst, model);
        ASSERT_EQ(plat_surface_blit(dst, t.x, t.y, src, 1, KEY), PLAT_OK);
        picture_rule_blit(&model, t.x, t.y, src_model, true, KEY);
        picture got = picture_read(dst);
        plat_surface_destroy(dst);
        for (size_t i = 0; i < got.px.size(); i++) {
            size_t tw = static_cast<size_t>(t.width);
            ASSERT_EQ(got.px[i], model.px[i]) << "at " << i % tw << ", " << i / tw;
        }
    }
    plat_surface_destroy(src);
}

TEST_F(BlitRule, ASurfaceBlitOntoItselfIsUnchanged)
{
    ASSERT_EQ(plat_surface_blit(dst, 0, 0, dst, 1, model.px[5]), PLAT_OK);
    expect_model();
    ASSERT_EQ(plat_surface_blit(dst, 0, 0, dst, 0, 0), PLAT_OK);
    expect_model();
}

// Fills of odd sizes with values whose bytes are alike (a byte-wise fill
// could do those) and values whose bytes differ.
TEST(FillRule, EveryPixelTakesTheValue)
{
    struct size {
        int w, h;
    };
    const size sizes[] = {{1, 1}, {7, 1}, {9, 3}, {17, 5}, {640, 2}};
    const uint32_t values[] = {0x00000000, 0xFFFFFFFF, 0x01010101, 0x00123456, 0x00FF00FF,
                               0x01010100};
    for (const size& sz : sizes) {
        plat_surface* s = plat_surface_create(sz.w, sz.h);
        ASSERT_NE(s, nullptr);
        for (uint32_t v : values) {
            ASSERT_EQ(plat_surface_fill(s, v), PLAT_OK);
            picture got = picture_read(s);
            for (size_t i = 0; i < got.px.size(); i++) {
                ASSERT_EQ(got.px[i], v) << sz.w << " x " << sz.h << " pixel " << i;
            }
        }
        plat_surface_destroy(s);
    }
}

}  // namespace
