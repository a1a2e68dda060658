// Casings: the throw, the flight with its one bounce, the landing mark, the caps and the drawing.
#include "render/effects/casings.h"

#include <gtest/gtest.h>

#include "gamedata/surface8.h"
#include "render/effects/effect_random.h"
#include "marks_fixture.h"

namespace halvrost {
namespace {

namespace shape = testing::mark_shape;

// The floor goes down first, so casings have ground to land on, and the shooter stands at (500,
// 500, 0) before start_frame.
class CasingsTest : public testing::MarksTest {
protected:
    CasingsTest() {
        lay_floor();
        put(shooter, shape::crate, {500, 500, 0});
        start_frame();
    }

    // Direction 4, tick 0 and brass serve as defaults unless a test passes others.
    void fire(WorldPosition muzzle, std::uint8_t direction = 4, std::uint32_t tick = 0,
              std::uint8_t kind = casing_kind_value::brass) {
        casings.eject(world, shooter, {.muzzle = muzzle, .direction = direction, .kind = kind, .tick = tick});
    }

    // eject looks the shooter up in the world by this id; an id with no item throws nothing.
    static constexpr std::uint16_t shooter = 300;
    Casings casings;
};

TEST(CasingKind, BrassShellsAndNone) {
    struct Case {
        std::int32_t shot_kind;
        std::uint8_t kind;
    };
    // Shot kinds 1 and 11 give brass (1), 2 and 13 give shells (2), and every other kind tried
    // gives none (0).
    for (const Case c : {Case{1, 1}, Case{11, 1}, Case{2, 2}, Case{13, 2}, Case{3, 0}, Case{5, 0}, Case{0, 0}, Case{99, 0}})
        EXPECT_EQ(casing_kind(c.shot_kind), c.kind) << "shot kind " << c.shot_kind;
}

TEST_F(CasingsTest, FacingPlusXThrowsToTheRight) {
    fire({10, 20, 30});
    const Casing& first = casings.in_flight().front();
    // The start point depends on the shooter's position: a muzzle at (10, 20, 30) puts the casing
    // at (506, 512) and keeps the muzzle's z.
    EXPECT_DOUBLE_EQ(first.x, 506);
    EXPECT_DOUBLE_EQ(first.y, 512);
    EXPECT_DOUBLE_EQ(first.z, 30);
    EXPECT_EQ(first.ground, 0);
    // 63 more throws make 64 in flight, which is exactly the cap, so none is dropped before the
    // range checks.
    for (int i = 1; i < 64; ++i) fire({0, 0, 20});
    // Each throw's random spread keeps vx, vy and vz inside these bounds.
    for (const Casing& c : casings.in_flight()) {
        EXPECT_GE(c.vy, 1.2);
        EXPECT_LE(c.vy, 2.2);
        EXPECT_GE(c.vx, -0.7);
        EXPECT_LE(c.vx, 0.2);
        EXPECT_GE(c.vz, 2.2);
        EXPECT_LE(c.vz, 3.4);
    }
}

TEST_F(CasingsTest, ABouncedCasingLandsAtItsSecondContact) {
    fire({0, 0, 40}, 4, 10);
    bool bounced = false;
    std::uint32_t tick = 10;
    Casing last;
    // last keeps the casing as it was before the tick on which it lands, so the landing point can
    // be worked out from it.
    while (!casings.in_flight().empty()) {
        last = casings.in_flight().front();
        casings.step(world, ++tick, marks);
        if (!casings.in_flight().empty() && casings.in_flight().front().bounced) bounced = true;
        // A casing still flying after 190 ticks fails the test instead of looping for ever.
        ASSERT_LT(tick, 200u);
    }
    EXPECT_TRUE(bounced);
    ASSERT_EQ(marks.marks().size(), 1u);
    const Mark& m = marks.marks().front();
    EXPECT_EQ(m.type, mark_type::brass);
    // The landing mark's seed is the casing's own seed mixed once.
    EXPECT_EQ(m.seed, mix(last.seed));
    // The landing point is where the last tick's move took the casing.
    const WorldPosition at{nearest(last.x + last.vx), nearest(last.y + last.vy), 0};
    const Item& tile = *world.find_item(m.item);
    // The landing point is mapped to screen x by (x - y) >> 1 and made relative to the tile under
    // it. For example, a point at (520, 500) on a tile at (512, 512) gives 10 - (-0) = 10... the
    // landing point's screen x is taken relative to the tile's screen x, and its screen y, from (x
    // + y) >> 2 plus the tile's z, relative to the tile's screen y.
    EXPECT_EQ(m.offset_x, ((at.x - at.y) >> 1) - ((tile.x - tile.y) >> 1));
    EXPECT_EQ(m.offset_y, ((at.x + at.y) >> 2) + tile.z - ((tile.x + tile.y) >> 2));
}

// Every case is thrown at tick 100 and then stepped once, to step_to.
TEST_F(CasingsTest, FlightEndings) {
    struct Case {
        const char* name;
        std::int32_t muzzle_z;
        std::uint32_t step_to;  // thrown at tick 100
        bool in_flight;
        std::size_t marks;
    };
    // A muzzle at z -4 starts below the ground and lands on the first tick. Stepping to tick 100
    // again does nothing. Going back to tick 50 drops the casing. A casing thrown from z 3000 is
    // still in the air 120 ticks later and is dropped too. Only the landing leaves a mark.
    const Case cases[] = {
        {"at or below its ground after one tick: lands at once", -4, 101, false, 1},
        {"the same tick: unchanged", 40, 100, true, 0},
        {"the tick count went back: gone without a mark", 40, 50, false, 0},
        {"still in the air after 120 ticks: gone without a mark", 3000, 220, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        casings.clear();
        marks.clear();
        // Both lists are cleared first, so each case starts from nothing.
        fire({0, 0, c.muzzle_z}, 4, 100);
        casings.step(world, c.step_to, marks);
        EXPECT_EQ(casings.in_flight().size(), c.in_flight ? 1u : 0u);
        EXPECT_EQ(marks.marks().size(), c.marks);
    }
}

// max_casings_in_flight throws fill the list, and one more must push out the oldest.
TEST_F(CasingsTest, The65thThrowRemovesTheOldest) {
    for (std::size_t i = 0; i < max_casings_in_flight; ++i) fire({0, 0, 20});
    // Seeds tell casings apart, so the old second seed must move to the front.
    const std::uint32_t second = casings.in_flight()[1].seed;
    fire({0, 0, 20});
    ASSERT_EQ(casings.in_flight().size(), max_casings_in_flight);
    // The list works first in, first out.
    EXPECT_EQ(casings.in_flight().front().seed, second);
}

TEST_F(CasingsTest, NothingThrownWithoutKindOrShooter) {
    fire({0, 0, 20}, 4, 0, casing_kind_value::none);
    // Shooter 999 has no item in the world, so this throw is dropped as well.
    casings.eject(world, 999, {.muzzle = {0, 0, 20}, .direction = 4, .kind = casing_kind_value::brass});
    EXPECT_TRUE(casings.in_flight().empty());
    fire({0, 0, 20});
    // The next step finds the world on another map and empties the list.
    world.map = 9;
    casings.step(world, 1, marks);
    EXPECT_TRUE(casings.in_flight().empty()) << "a new map empties the list";
}

// A casing is drawn as part of its shooter's entry, at its own position relative to the shooter,
// with colours that come from the mark tables.
TEST_F(CasingsTest, DrawnNextToItsShooterThroughTheTables) {
    fire({0, 0, 20}, 4, 0, casing_kind_value::shell);
    const Casing c = casings.in_flight().front();
    const Item& owner = *world.find_item(shooter);
    const DrawItem entry = entry_of(owner, 60, 60);
    Surface8 surface(120, 120, testing::floor_colour);
    casings.draw_item(surface, entry, marks);
    // Screen x: the entry origin 60, plus floor((x - y) / 2) of the casing, minus the shooter's (x
    // - y) / 2.
    const std::int32_t sx = 60 + static_cast<std::int32_t>(std::floor((c.x - c.y) / 2)) - (owner.x - owner.y) / 2;
    // Screen y uses (x + y) / 4 less the casing's z, again relative to the shooter.
    const std::int32_t sy = 60 + static_cast<std::int32_t>(std::floor((c.x + c.y) / 4 - c.z)) - (owner.x + owner.y) / 4;
    // At that pixel, table 11 maps the floor colour under the casing.
    EXPECT_EQ(surface.pixels[sy * surface.width + sx], marks.tables()[11][testing::floor_colour]);
    std::size_t changed = 0;
    for (const std::uint8_t p : surface.pixels) changed += p != testing::floor_colour ? 1 : 0;
    // Exactly three pixels change.
    EXPECT_EQ(changed, 3u);
    Surface8 other(120, 120, testing::floor_colour);
    // An entry owned by any other item, here item 1000, draws no casing.
    casings.draw_item(other, entry_of(*world.find_item(1000), 60, 60), marks);
    EXPECT_EQ(other.pixels, Surface8(120, 120, testing::floor_colour).pixels) << "another item's entry";
}

}  // namespace
}  // namespace halvrost
