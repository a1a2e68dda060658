// The laser beam in smoke as the Game draws it after the lighting pass: smoke on the beam gives it
// its dust motes and smoke-lit core when volumetric smoke is on; smoke away from it changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/capture_rules.h"
#include "game_fixture.h"
#include "lighting/lighting_space.h"
#include "lighting/smoke_puff.h"
#include "world/aiming.h"

namespace halvrost {
namespace {

using testing::GameFolder;

constexpr std::uint32_t black = 0xFF000000u;

// Where on the beam (0 muzzle, 1 drawn end) a burst of smoke goes, in lighting space, moved
// `aside` lighting units across it.
Vec3 on_beam(const LaserSight& beam, double along, float aside) {
    const double x = beam.muzzle_x() + along * (beam.end_x() - beam.muzzle_x());
    const double y = beam.muzzle_y() + along * (beam.end_y() - beam.muzzle_y());
    return {static_cast<float>(2 * x) + aside, static_cast<float>(2 * y) - aside,
            static_cast<float>(lighting_k * beam.end_z())};
}

struct Smoke {
    bool burst = false;  // a burst of smoke half way along the beam
    float aside = 0;
    bool volumetric = true;
};

// The beam alone, painted on black over the lit frame of a Game whose avatar aims with the laser.
std::vector<std::uint32_t> beam_picture(const Smoke& smoke) {
    const GameFolder folder;
    const auto game = folder.make_started_game();
    Config& settings = game->settings();
    settings.lasersight = true;
    settings.lighting = true;
    settings.volumetricsmoke = smoke.volumetric;
    settings.lightingquality = 0;  // the beam does not depend on it; the test runs faster
    start_aiming(game->kernel(), game->world(), game->anim_dat());
    const auto run = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) game->tick(capture_tick_microseconds);
    };
    run(10);
    Surface8 frame(640, 480, 0);
    game->render(frame, nullptr);
    if (smoke.burst)
        game->world_lighting()->add_puffs(on_beam(game->laser_sight(), 0.5, smoke.aside), smoke_kind::explosion, 1.0f,
                                          {});
    run(10);  // a new burst is too thin to see for its first moments
    EXPECT_GT(game->laser_sight().visibility(), 0);
    game->render(frame, nullptr);
    std::vector<std::uint32_t> lit;
    game->light_frame(frame, lit);
    std::vector<std::uint32_t> picture(frame.pixels.size(), black);
    EXPECT_TRUE(game->render_laser(frame, picture, true));
    return picture;
}

TEST(LaserInSmoke, OnlySmokeOnTheBeamChangesIt) {
    const std::vector<std::uint32_t> clear_air = beam_picture({});
    ASSERT_NE(std::count(clear_air.begin(), clear_air.end(), black), static_cast<std::ptrdiff_t>(clear_air.size()))
        << "no beam was drawn";
    struct Case {
        const char* name;
        Smoke smoke;
        bool changed;
    };
    const Case cases[] = {
        {"smoke on the beam", {.burst = true}, true},
        {"smoke far from the beam", {.burst = true, .aside = 4000}, false},
        {"smoke on the beam, volumetric smoke off", {.burst = true, .volumetric = false}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(beam_picture(c.smoke) != clear_air, c.changed) << c.name;
}

}  // namespace
}  // namespace halvrost
