#include <vector>

#include "game/pemit.h"
#include "si/si_video.h"
#include "tests/si/si_fixture.h"

namespace {

pemit params(uint32_t capacity, uint32_t lifetime, uint32_t interval, uint32_t countdown)
{
    pemit block = {};
    block.x = 100;
    block.y = 100;
    block.capacity = capacity;
    block.speed = 5.0f;
    block.lifetime = lifetime;
    block.interval = interval;
    block.countdown = countdown;
    return block;
}

// The live count after each frame, from a block's capacity, lifetime,
// interval and countdown.
TEST(PemitTest, LiveCountFollowsIntervalCountdownAndLifetime)
{
    struct count_case {
        const char* what;
        uint32_t capacity, lifetime, interval, countdown;
        std::vector<uint32_t> counts;  // after frames 1, 2, ...
    };
    const count_case cases[] = {
        // Frames 1, 4 and 7; then the array is full.
        {"emits every interval plus one frames until full", 3, 100, 2, 0,
         {1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 3}},
        {"the block's countdown delays the first emission", 3, 100, 0, 2, {0, 0, 1}},
        // One slot: the particle lives frames 1 to 3, and while it does the
        // countdown of 5 waits, so the next one comes on frame 9, not frame 7.
        {"a full array holds the countdown still", 1, 3, 5, 0, {1, 1, 0, 0, 0, 0, 0, 0, 1}},
        // Removing the last live particle needs no copy.
        {"the last live particle dies alone", 1, 2, 0, 0, {1, 0}},
        {"lifetime zero lives one frame", 2, 0, 10, 0, {0}},
    };
    for (const count_case& c : cases) {
        SCOPED_TRACE(c.what);
        pemit block = params(c.capacity, c.lifetime, c.interval, c.countdown);
        pemit* e = pemit_create(&block);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->count, 0u);
        std::vector<uint32_t> counts;
        for (size_t frame = 0; frame < c.counts.size(); frame++) {
            pemit_update(e);
            counts.push_back(e->count);
        }
        EXPECT_EQ(counts, c.counts);
        pemit_destroy(e);
    }
    pemit_destroy(nullptr);
}

TEST(PemitTest, ParticlesFlyAndFallInWholePixels)
{
    pemit block = params(4, 100, 1000, 0);
    block.gravity = 1;
    pemit* e = pemit_create(&block);
    const int32_t ys[] = {105, 111, 118, 126};
    for (int32_t y : ys) {
        pemit_update(e);
        ASSERT_EQ(e->count, 1u);
        EXPECT_EQ(e->particles[0].x, 100);
        EXPECT_EQ(e->particles[0].y, y);
    }
    pemit_destroy(e);

    // Speeds drop their fraction toward zero: -4.79 becomes -4, not -5.
    block = params(1, 100, 1000, 0);
    block.angle = -0.5f;
    block.speed = 10.0f;
    e = pemit_create(&block);
    pemit_update(e);
    EXPECT_EQ(e->particles[0].vx, -4);
    EXPECT_EQ(e->particles[0].vy, 8);
    EXPECT_EQ(e->particles[0].x, 96);
    EXPECT_EQ(e->particles[0].y, 108);
    pemit_destroy(e);
}

TEST(PemitTest, DeadParticleIsReplacedByTheLastOne)
{
    // Lifetime 3, one emission per frame: on frame 3 the first particle
    // dies while three are alive, and the one emitted that frame takes its
    // slot, unstepped.
    pemit block = params(3, 3, 0, 0);
    pemit* e = pemit_create(&block);
    pemit_update(e);
    pemit_update(e);
    ASSERT_EQ(e->count, 2u);
    pemit_update(e);
    ASSERT_EQ(e->count, 2u);
    EXPECT_EQ(e->particles[0].life, 3u);
    EXPECT_EQ(e->particles[0].y, 100);
    EXPECT_EQ(e->particles[1].life, 1u);
    EXPECT_EQ(e->particles[1].y, 110);
    pemit_destroy(e);
}

class PemitDrawTest : public SiFixture {};

TEST_F(PemitDrawTest, LiveParticlesAreDrawnWhereTheyAre)
{
    ASSERT_TRUE(test_write_bmp_fill("art/spark.bmp", 2, 2, 0x00FFAA00));
    si_sprite* spark = Si_Sprite_Create("spark.bmp", {2, 2}, {2, 2}, SI_NO_KEY, nullptr);
    ASSERT_NE(spark, nullptr);
    // Lifetime 3: drawn after the frame of its emission and the next.
    pemit block = params(1, 3, 1000, 0);
    block.sprite = spark;
    pemit* e = pemit_create(&block);
    const int32_t ys[] = {105, 110};
    for (int32_t y : ys) {
        pemit_update(e);
        ASSERT_EQ(si_video_clear(0), 1);
        pemit_draw(e);
        EXPECT_EQ(headless_pixel(100, y), 0x00FFAA00u);
        EXPECT_EQ(headless_pixel(101, y + 1), 0x00FFAA00u);
        EXPECT_EQ(headless_pixel(100, y - 1), 0u);
    }
    pemit_update(e);
    ASSERT_EQ(si_video_clear(0), 1);
    pemit_draw(e);
    EXPECT_EQ(headless_pixel(100, 115), 0u);
    EXPECT_EQ(si_report_total(), 0u);
    pemit_destroy(e);
    si_sprite_destroy(spark);
}

}  // namespace
