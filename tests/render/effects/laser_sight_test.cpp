// The laser sight's spring, fades and painting, on hand-made aims and small pictures.
#include "render/effects/laser_sight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gamedata/surface8.h"

namespace halvrost {
namespace {

// An aim along +x and -y alike, so the beam runs straight across the screen to the right.
LaserSight::Aim aim_to(std::int32_t length, std::uint16_t target = 7, bool stopped = false) {
    // The start is (1000, 1000, 0) and the end is (1000 + L, 1000 - L, 0), so x + y stays 2000 and
    // only x - y grows; with L = 100 the end lands at screen (120, 30), on the muzzle's row.
    return {.start_x = 1000, .start_y = 1000, .start_z = 0, .end_x = 1000 + length, .end_y = 1000 - length, .end_z = 0,
            .target = target, .stopped = stopped, .valid = true};
}

// A sight that has followed the aim long enough to sit on it.
LaserSight settled(const LaserSight::Aim& aim) {
    // A hundred steps of 0.1 s give 10 s of following, far beyond the 0.12 s fade-in, so the sight
    // is fully shown and its end sits on the aim.
    LaserSight sight;
    for (int i = 0; i < 100; ++i) sight.update(aim, 0.1);
    return sight;
}

struct Picture {
    static constexpr std::int32_t width = 200, height = 60;
    // Every pixel starts as opaque black 0xFF000000, so any other value shows that the beam
    // painted there.
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(width * height, 0xFF000000u);
    // The muzzle at (1000, 1000, 0) lands at screen (20, 30).
    BeamCanvas canvas(const Surface8* reference = nullptr, const Surface8* current = nullptr) {
        // Reference and current default to null; the tests below show that without either of them
        // the beam is drawn with no masking.
        return {.pixels = pixels, .width = width, .height = height, .origin_x = -20, .origin_y = 470,
                .reference = reference, .current = current};
    }
    // Row-major: row y starts at y * width.
    std::uint32_t at(std::int32_t x, std::int32_t y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Red is bits 16 to 23 and green bits 8 to 15 of the 0xAARRGGBB pixel.
std::uint32_t red(std::uint32_t p) { return (p >> 16) & 0xFF; }
std::uint32_t green(std::uint32_t p) { return (p >> 8) & 0xFF; }

TEST(LaserSight, SubStepsFollowTheTick) {
    struct Case {
        double seconds;
        std::int32_t substeps;
    };
    // The substep count grows with the tick but stops at 24 (0.1 s and 0.5 s alike), and a zero or
    // negative tick still runs one substep.
    for (const Case c : {Case{0.5, 24}, Case{0.1, 24}, Case{0.01, 3}, Case{0, 1}, Case{-1, 1}}) {
        LaserSight sight;
        sight.update(aim_to(100), c.seconds);
        EXPECT_EQ(sight.last_substeps(), c.substeps) << c.seconds << " s";
    }
}

// Half of the 0.12 s fade-in is 0.06 s, giving 0.5; a further 0.07 s overshoots and clamps at 1;
// an invalid aim fades over 0.15 s, so 0.075 s leaves half and the second 0.075 s ends at 0 and
// hides it.
TEST(LaserSight, VisibilityRampsUpIn012AndDownIn015Seconds) {
    LaserSight sight;
    sight.update(aim_to(100), 0.06);
    EXPECT_NEAR(sight.visibility(), 0.5, 1e-9);
    sight.update(aim_to(100), 0.07);
    EXPECT_DOUBLE_EQ(sight.visibility(), 1);
    sight.update({}, 0.075);
    EXPECT_NEAR(sight.visibility(), 0.5, 1e-9);
    EXPECT_TRUE(sight.shown());
    sight.update({}, 0.075);
    EXPECT_DOUBLE_EQ(sight.visibility(), 0);
    EXPECT_FALSE(sight.shown());
}

// Zero-second updates leave the end where it was unless the aim jumps too far: from an end x of
// 1100, a new end at 3000 is followed, while one at 4300 resets the end to the muzzle and the time
// on target to 0.
TEST(LaserSight, RestartsFromTheMuzzleWhenTheAimJumps) {
    LaserSight sight = settled(aim_to(100));
    EXPECT_NEAR(sight.end_x(), 1100, 0.01);
    sight.update(aim_to(2000), 0);
    EXPECT_NEAR(sight.end_x(), 1100, 0.01) << "a jump of 1900 is followed";
    sight = settled(aim_to(100));
    sight.update(aim_to(3300), 0);
    EXPECT_DOUBLE_EQ(sight.end_x(), 1000) << "a jump of 3200 restarts at the muzzle";
    EXPECT_DOUBLE_EQ(sight.end_y(), 1000);
    EXPECT_EQ(sight.target(), 7);
    EXPECT_DOUBLE_EQ(sight.time_on_target(), 0);
}

// Changing the target from 7 to 9 resets the time on target; ten 0.1 s steps bring it to 1, and
// (60, 30) lies on the beam's core midway along it.
TEST(LaserSight, ANewLockFlashesTheBeam) {
    LaserSight sight = settled(aim_to(100, 7));
    sight.update(aim_to(100, 9), 0);
    EXPECT_DOUBLE_EQ(sight.time_on_target(), 0);
    Picture flash, later;
    sight.draw_beam(flash.canvas(), {});
    for (int i = 0; i < 10; ++i) sight.update(aim_to(100, 9), 0.1);
    EXPECT_NEAR(sight.time_on_target(), 1, 1e-9);
    sight.draw_beam(later.canvas(), {});
    // The beam's white core carries the boost: 1.8 at the change, near 1 a second later.
    EXPECT_GT(green(flash.at(60, 30)), green(later.at(60, 30)) + 2);
}

// Current differs from the reference only at (60, 30); the beam must skip that pixel but still
// paint (50, 30), and with either surface missing it paints both.
TEST(LaserSight, PaintsOnlyWhereTheViewStillMatchesTheReference) {
    const LaserSight sight = settled(aim_to(100));
    Surface8 reference(Picture::width, Picture::height, 3), current = reference;
    current.pixels[30 * Picture::width + 60] = 4;  // the status bar drew here
    struct Case {
        const char* name;
        const Surface8* reference;
        const Surface8* current;
        bool painted;
    };
    for (const Case c : {Case{"drawn over after the copy", &reference, &current, false},
                         Case{"no reference", nullptr, &current, true}, Case{"no current view", &reference, nullptr, true}}) {
        Picture p;
        sight.draw_beam(p.canvas(c.reference, c.current), {});
        EXPECT_EQ(p.at(60, 30) != 0xFF000000u, c.painted) << c.name;
        EXPECT_NE(p.at(50, 30), 0xFF000000u) << c.name;
        EXPECT_EQ(p.at(60, 30) >> 24, 0xFFu) << "alpha stays";
    }
}

// Switching to green swaps exactly the red and green amounts of every pixel, so the two pictures
// mirror each other channel for channel.
TEST(LaserSight, GreenSwapsTheRedAndGreenAmounts) {
    LaserSight sight = settled(aim_to(100));
    Picture red_beam, green_beam;
    sight.draw_beam(red_beam.canvas(), {});
    sight.set_green(true);
    sight.draw_beam(green_beam.canvas(), {});
    for (std::size_t i = 0; i < red_beam.pixels.size(); ++i) {
        EXPECT_EQ(red(red_beam.pixels[i]), green(green_beam.pixels[i]));
        EXPECT_EQ(green(red_beam.pixels[i]), red(green_beam.pixels[i]));
    }
    EXPECT_GT(red(red_beam.at(60, 30)), 20u) << "a faint core without smoke";
}

// The beam runs along (1, -1) / √2, so 8 units back from the end (1100, 900) is (1100 - 8/√2, 900
// + 8/√2); the 4 and 0 beams, at most 4√2 long and so shorter than 8, put the light at the muzzle;
// stopped without a target dims it to 0.7; neither target nor stop gives no light.
TEST(LaserSight, BeamLightPositions) {
    struct Case {
        const char* name;
        LaserSight::Aim aim;
        bool valid;
        double x, y, intensity;
    };
    const Case cases[] = {
        {"far: 8 units back toward the muzzle", aim_to(100), true, 1100 - 8 / std::sqrt(2.0), 900 + 8 / std::sqrt(2.0), 1},
        {"near: at the muzzle", aim_to(4), true, 1000, 1000, 1},
        {"at the muzzle: the end itself", aim_to(0), true, 1000, 1000, 1},
        {"stopped without a target", aim_to(100, 0, true), true, 1100 - 8 / std::sqrt(2.0), 900 + 8 / std::sqrt(2.0), 0.7},
        {"neither target nor obstacle", aim_to(100, 0, false), false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LaserSight::Light light = settled(c.aim).beam_light();
        EXPECT_EQ(light.valid, c.valid);
        if (!c.valid) continue;
        EXPECT_NEAR(light.x, c.x, 1e-3);
        EXPECT_NEAR(light.y, c.y, 1e-3);
        EXPECT_DOUBLE_EQ(light.intensity, c.intensity);
    }
    // A sight that has never been updated is hidden, so it has no light.
    EXPECT_FALSE(LaserSight().beam_light().valid) << "hidden";
}

// No smoke function and one that returns 0 everywhere give the same picture; any positive density
// adds motes.
TEST(LaserSight, MotesOnlyInSmoke) {
    const LaserSight sight = settled(aim_to(100));
    Picture none, clear, smoky;
    sight.draw_beam(none.canvas(), {});
    sight.draw_beam(clear.canvas(), [](double, double, double) { return 0.0; });
    sight.draw_beam(smoky.canvas(), [](double, double, double) { return 0.01; });
    EXPECT_EQ(none.pixels, clear.pixels);
    EXPECT_NE(none.pixels, smoky.pixels);
}

// Target 0 and not stopped: the near part at x = 40 is lit, but nothing is drawn at the end, x =
// 120, or just beyond it.
TEST(LaserSight, WithoutTargetOrObstacleTheFarEndFadesOut) {
    const LaserSight sight = settled(aim_to(100, 0, false));
    Picture p;
    sight.draw_beam(p.canvas(), {});
    EXPECT_NE(p.at(40, 30), 0xFF000000u) << "the near half shows";
    EXPECT_EQ(p.at(120, 30), 0xFF000000u) << "no end spot";
    EXPECT_EQ(p.at(122, 30), 0xFF000000u);
}

// A zero-length beam paints its end spot at the muzzle, (20, 30), and nothing whose pixel centre
// lies more than 0.95 × 6 away from it.
TEST(LaserSight, AShortBeamShowsOnlyItsEndSpot) {
    const LaserSight sight = settled(aim_to(0, 7));
    Picture p;
    sight.draw_beam(p.canvas(), {});
    EXPECT_NE(p.at(20, 30), 0xFF000000u);
    for (std::int32_t y = 0; y < Picture::height; ++y)
        for (std::int32_t x = 0; x < Picture::width; ++x)
            if (std::hypot(x + 0.5 - 20, y + 0.5 - 30) > 6 * 0.95) {
                EXPECT_EQ(p.at(x, y), 0xFF000000u) << x << "," << y;
            }
}

// A span one pixel short of 200 × 60, or 10 × 10 masking surfaces, must leave every pixel as it
// was.
TEST(LaserSight, PicturesOfTheWrongSizeAreLeftAlone) {
    const LaserSight sight = settled(aim_to(100));
    Picture p;
    BeamCanvas small = p.canvas();
    small.pixels = small.pixels.first(Picture::width * Picture::height - 1);
    sight.draw_beam(small, {});
    Surface8 wrong(10, 10, 0);
    sight.draw_beam(p.canvas(&wrong, &wrong), {});
    for (const std::uint32_t pixel : p.pixels) ASSERT_EQ(pixel, 0xFF000000u);
}

// The table spans 0 to 1 in equal steps: 0.25 is halfway between 0 and 1, giving 0.5; 0.75 is
// halfway between 1 and 4, giving 2.5; inputs past either end clamp, and an empty table gives 0.
TEST(LaserSight, SampleProfile) {
    const std::vector<double> table{0, 1, 4};
    EXPECT_DOUBLE_EQ(sample_profile({}, 0.5), 0);
    EXPECT_DOUBLE_EQ(sample_profile(table, 0.25), 0.5);
    EXPECT_DOUBLE_EQ(sample_profile(table, 0.75), 2.5);
    EXPECT_DOUBLE_EQ(sample_profile(table, 1), 4);
    EXPECT_DOUBLE_EQ(sample_profile(table, 7), 4);
    EXPECT_DOUBLE_EQ(sample_profile(table, -1), 0);
}

}  // namespace
}  // namespace halvrost
