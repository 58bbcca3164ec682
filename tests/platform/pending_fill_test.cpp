// A fill of a whole surface is written only when something looks at the
// pixels or draws part of them; every such way in must see exactly what an
// immediate fill would have left, and a blit may skip the fill only where
// it hides every pixel of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/common/plat_internal.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/support/picture.h"

namespace {

enum { W = 12, H = 6 };
const uint32_t KEY = 0x00000000;
const uint32_t FILL = 0x00345678;
const uint32_t OTHER_FILL = 0x00ABCDEF;

// No two pixels alike and none equal to the fill, so a pixel that shows
// what was there before the fill always stands out.
picture busy(int w, int h)
{
    picture p{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
    for (size_t i = 0; i < p.px.size(); i++) {
        p.px[i] = 0x00100000u + static_cast<uint32_t>(i);
    }
    return p;
}

picture solid(int w, int h, uint32_t pixel)
{
    return picture{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, pixel)};
}

// The W x H corner as one of the headless display's pixel readers sees it.
picture picture_of(uint32_t (*pixel)(int x, int y))
{
    picture seen{W, H, {}};
    for (int y = 0; y < H; y++) {
        for (int x = 0; x < W; x++) {
            seen.px.push_back(pixel(x, y));
        }
    }
    return seen;
}

void expect_picture(const picture& got, const picture& want)
{
    ASSERT_EQ(got.w, want.w);
    ASSERT_EQ(got.h, want.h);
    ASSERT_EQ(got.px.size(), want.px.size());
    for (size_t i = 0; i < got.px.size(); i++) {
        ASSERT_EQ(got.px[i], want.px[i])
            << "at " << i % static_cast<size_t>(got.w) << ", " << i / static_cast<size_t>(got.w);
    }
}

uint32_t to_colorref(uint32_t p)
{
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

// The back buffer, small, so that the headless twin's own reads of it are
// among the ways in.
struct PendingFill : testing::Test {
    plat_surface* bb = nullptr;
    picture model;

    void SetUp() override
    {
        ASSERT_EQ(plat_video_open(nullptr, W, H), PLAT_OK);
        bb = plat_backbuffer();
        ASSERT_NE(bb, nullptr);
        start();
    }

    void TearDown() override { plat_video_close(); }

    // Busy pixels, then the fill under test.
    void start()
    {
        model = busy(W, H);
        picture_load(bb, model);
        ASSERT_EQ(plat_surface_fill(bb, FILL), PLAT_OK);
        model = solid(W, H, FILL);
    }
};

// Each way in, right after the fill. Whatever the access itself returns is
// checked inside it; the surface's picture is checked after it.
TEST_F(PendingFill, EveryWayInSeesTheFill)
{
    struct access {
        const char* name;
        void (*run)(plat_surface* bb, picture* m);
    };
    const access accesses[] = {
        {"lock", [](plat_surface* bb, picture* m) {
             uint32_t* px = nullptr;
             int pitch = 0;
             ASSERT_EQ(plat_surface_lock(bb, &px, &pitch), PLAT_OK);
             picture seen{W, H, {}};
             for (int y = 0; y < H; y++) {
                 for (int x = 0; x < W; x++) {
                     seen.px.push_back(px[y * (pitch / 4) + x]);
                 }
             }
             px[3] = 0x00777777;
             plat_surface_unlock(bb);
             expect_picture(seen, *m);
             m->at(3, 0) = 0x00777777;
         }},
        {"get_colorref", [](plat_surface* bb, picture* m) {
             EXPECT_EQ(plat_surface_get_colorref(bb, 2, 1), to_colorref(m->at(2, 1)));
         }},
        {"set_colorref", [](plat_surface* bb, picture* m) {
             ASSERT_EQ(plat_surface_set_colorref(bb, 2, 1, 0x00102030), PLAT_OK);
             m->at(2, 1) = 0x00302010;
         }},
        {"image_copy", [](plat_surface* bb, picture* m) {
             // Written to disc and read back: a picture of another size,
             // copied from an offset, so part of the surface gets black.
             picture art_model = busy(5, 4);
             ASSERT_EQ(plat_bmp_write("pending_fill_art.bmp", art_model.px.data(), 5, 4, 5),
                       PLAT_OK);
             plat_image* image = plat_image_load("pending_fill_art.bmp", 0, 0);
             remove("pending_fill_art.bmp");
             ASSERT_NE(image, nullptr);
             ASSERT_EQ(plat_image_copy(bb, image, 1, 1), PLAT_OK);
             plat_image_free(image);
             for (int y = 0; y < H; y++) {
                 for (int x = 0; x < W; x++) {
                     bool inside = x + 1 < 5 && y + 1 < 4;
                     m->at(x, y) = inside ? art_model.at(x + 1, y + 1) : 0;
                 }
             }
         }},
        {"a second fill", [](plat_surface* bb, picture* m) {
             ASSERT_EQ(plat_surface_fill(bb, OTHER_FILL), PLAT_OK);
             *m = solid(W, H, OTHER_FILL);
         }},
        {"blit from it, plain", [](plat_surface* bb, picture* m) {
             plat_surface* dst = plat_surface_create(W + 2, H + 1);
             ASSERT_NE(dst, nullptr);
             picture dst_model = busy(W + 2, H + 1);
             picture_load(dst, dst_model);
             ASSERT_EQ(plat_surface_blit(dst, 1, 1, bb, 0, 0), PLAT_OK);
             picture_rule_blit(&dst_model, 1, 1, *m, false, 0);
             expect_picture(picture_read(dst), dst_model);
             plat_surface_destroy(dst);
         }},
        {"blit from it, keyed by the fill", [](plat_surface* bb, picture* m) {
             plat_surface* dst = plat_surface_create(W + 2, H + 1);
             ASSERT_NE(dst, nullptr);
             picture dst_model = busy(W + 2, H + 1);
             picture_load(dst, dst_model);
             ASSERT_EQ(plat_surface_blit(dst, 2, 0, bb, 1, FILL), PLAT_OK);
             picture_rule_blit(&dst_model, 2, 0, *m, true, FILL);
             expect_picture(picture_read(dst), dst_model);
             plat_surface_destroy(dst);
         }},
        {"present", [](plat_surface*, picture* m) {
             ASSERT_EQ(plat_present(), PLAT_OK);
             expect_picture(picture_of(headless_shown_pixel), *m);
         }},
        {"headless_pixel", [](plat_surface*, picture* m) {
             expect_picture(picture_of(headless_pixel), *m);
         }},
        {"headless_write_backbuffer", [](plat_surface*, picture* m) {
             ASSERT_EQ(headless_write_backbuffer("pending_fill_bb.bmp"), PLAT_OK);
             plat_image* image = plat_image_load("pending_fill_bb.bmp", 0, 0);
             remove("pending_fill_bb.bmp");
             ASSERT_NE(image, nullptr);
             plat_surface* copy = plat_surface_create(W, H);
             ASSERT_NE(copy, nullptr);
             ASSERT_EQ(plat_image_copy(copy, image, 0, 0), PLAT_OK);
             plat_image_free(image);
             expect_picture(picture_read(copy), *m);
             plat_surface_destroy(copy);
         }},
        {"lost and found again", [](plat_surface*, picture*) {
             headless_lose_surfaces();
             // Marks every surface found, as between the tests of a suite.
             headless_reset();
         }},
    };
    for (const access& a : accesses) {
        SCOPED_TRACE(a.name);
        start();
        a.run(bb, &model);
        expect_picture(picture_read(bb), model);
        if (HasFatalFailure()) {
            return;
        }
    }
}

// Whoever holds a lock may read the memory at any moment, so a fill made
// meanwhile is there at once.
TEST_F(PendingFill, AFillUnderAHeldLockIsWrittenAtOnce)
{
    uint32_t* px = nullptr;
    int pitch = 0;
    ASSERT_EQ(plat_surface_lock(bb, &px, &pitch), PLAT_OK);
    ASSERT_EQ(plat_surface_fill(bb, OTHER_FILL), PLAT_OK);
    for (int y = 0; y < H; y++) {
        for (int x = 0; x < W; x++) {
            ASSERT_EQ(px[y * (pitch / 4) + x], OTHER_FILL) << "at " << x << ", " << y;
        }
    }
    plat_surface_unlock(bb);
}

// Source pictures for blits onto the filled surface.
// PANEL: a see-through block inside, and rows above and below wholly
// opaque; CHECKER: rows so broken up that they are drawn pixel by pixel.
enum shape { OPAQUE, ONE_KEY_PIXEL, KEY_AT_ROW_ENDS, ALL_KEY, PANEL, CHECKER };

picture make_source(int w, int h, shape s)
{
    picture p = busy(w, h);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            bool key = (s == ONE_KEY_PIXEL && x == w / 2 && y == h / 2) ||
                       (s == KEY_AT_ROW_ENDS && (x == 0 || x == w - 1)) || s == ALL_KEY ||
                       (s == PANEL && x >= 3 && x < w - 2 && y >= 2 && y < h - 1) ||
                       (s == CHECKER && y % 2 == 0 && (x + y) % 2 == 0);
            if (key) {
                p.at(x, y) = KEY;
            }
        }
    }
    return p;
}

// Blits of the whole surface's size may hide the fill; anything narrower,
// shorter or with a key pixel must draw over it. Each is drawn twice: the
// second time the source's runs are already known.
TEST_F(PendingFill, BlitsOntoItDrawOverTheFill)
{
    struct blit_case {
        const char* name;
        int w, h, x, y;
        shape s;
        bool keyed;
    };
    const blit_case cases[] = {
        {"opaque, whole, plain", W, H, 0, 0, OPAQUE, false},
        {"opaque, whole, keyed", W, H, 0, 0, OPAQUE, true},
        {"one key pixel, whole, keyed", W, H, 0, 0, ONE_KEY_PIXEL, true},
        {"one key pixel, whole, plain", W, H, 0, 0, ONE_KEY_PIXEL, false},
        {"key at row ends, whole, keyed", W, H, 0, 0, KEY_AT_ROW_ENDS, true},
        {"all key, whole, keyed", W, H, 0, 0, ALL_KEY, true},
        {"see-through panel, whole, keyed", W, H, 0, 0, PANEL, true},
        {"checkered rows, whole, keyed", W, H, 0, 0, CHECKER, true},
        {"see-through panel, a row short, keyed", W, H - 1, 0, 1, PANEL, true},
        {"opaque, a column short, plain", W - 1, H, 1, 0, OPAQUE, false},
        {"opaque, a column short, keyed", W - 1, H, 0, 0, OPAQUE, true},
        {"opaque, a row short, keyed", W, H - 1, 0, 1, OPAQUE, true},
        {"opaque, a row short, plain", W, H - 1, 0, 0, OPAQUE, false},
        {"opaque, small, keyed", 3, 2, 4, 2, OPAQUE, true},
    };
    for (const blit_case& c : cases) {
        SCOPED_TRACE(c.name);
        picture src_model = make_source(c.w, c.h, c.s);
        plat_surface* src = plat_surface_create(c.w, c.h);
        ASSERT_NE(src, nullptr);
        picture_load(src, src_model);
        for (int pass = 0; pass < 2; pass++) {
            SCOPED_TRACE(pass == 0 ? "first blit" : "second blit");
            start();
            ASSERT_EQ(plat_surface_blit(bb, c.x, c.y, src, c.keyed, KEY), PLAT_OK);
            picture_rule_blit(&model, c.x, c.y, src_model, c.keyed, KEY);
            expect_picture(picture_read(bb), model);
        }
        plat_surface_destroy(src);
        if (HasFatalFailure()) {
            return;
        }
    }
}

// What a source showed of its runs under one key says nothing of another.
TEST_F(PendingFill, RunsLearntUnderAnotherKeyDoNotHideTheFill)
{
    const uint32_t second_key = 0x00FF00FF;
    picture src_model = make_source(W, H, OPAQUE);
    src_model.at(5, 3) = second_key;
    plat_surface* src = plat_surface_create(W, H);
    ASSERT_NE(src, nullptr);
    picture_load(src, src_model);
    const uint32_t keys[] = {KEY, second_key, KEY};
    for (uint32_t key : keys) {
        SCOPED_TRACE(testing::Message() << "key " << std::hex << key);
        start();
        ASSERT_EQ(plat_surface_blit(bb, 0, 0, src, 1, key), PLAT_OK);
        picture_rule_blit(&model, 0, 0, src_model, true, key);
        expect_picture(picture_read(bb), model);
    }
    plat_surface_destroy(src);
}

// A source whose own fill is still pending is drawn as its fill colour,
// and left out wholly when that colour is the key.
TEST_F(PendingFill, ASourceWithAPendingFillOfItsOwn)
{
    struct source_case {
        const char* name;
        uint32_t key;
    };
    const source_case cases[] = {
        {"keyed by another colour", KEY},
        {"keyed by its fill", OTHER_FILL},
    };
    plat_surface* src = plat_surface_create(W, H);
    ASSERT_NE(src, nullptr);
    for (const source_case& c : cases) {
        SCOPED_TRACE(c.name);
        picture_load(src, busy(W, H));
        ASSERT_EQ(plat_surface_fill(src, OTHER_FILL), PLAT_OK);
        start();
        ASSERT_EQ(plat_surface_blit(bb, 0, 0, src, 1, c.key), PLAT_OK);
        picture_rule_blit(&model, 0, 0, solid(W, H, OTHER_FILL), true, c.key);
        expect_picture(picture_read(bb), model);
    }
    plat_surface_destroy(src);
}

}  // namespace
