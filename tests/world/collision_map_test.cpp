/*
 * Tests sweeps, climbing and falling in a world filled from a sample map archive rather than from
 * boxes placed by hand. The fixture populates the map, then recentres the fast area on it so its
 * items come to life; tests sweep crates against ledges and walls or let gravity processes run on
 * the kernel. Helpers run kernel ticks and pick one crate out of a stack by its height.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collision_fixture.h"
#include "gamedata/flex_archive.h"
#include "sample-data/collision_map_data.h"
#include "sample-data/flex_image.h"
#include "world/kernel/process_types.h"
#include "world/physics/gravity.h"
#include "world/physics/release.h"
#include "world/physics/sweep.h"

namespace halvrost::testing {
namespace {

using box_shape::crate;
using box_shape::wall;
using sample::collision_map::centre, sample::collision_map::flipped_wall_y, sample::collision_map::ledge10_x,
    sample::collision_map::ledge10_y, sample::collision_map::ledge8_x, sample::collision_map::ledge8_y,
    sample::collision_map::ledge9_x, sample::collision_map::ledge9_y, sample::collision_map::number,
    sample::collision_map::pit_x, sample::collision_map::pit_y, sample::collision_map::stack_x,
    sample::collision_map::stack_y, sample::collision_map::wall_x, sample::collision_map::wall_y;

class CollisionMapTest : public BoxWorldTest {
protected:
    CollisionMapTest() : maps(sample::flex_image(sample::sample_map_entries()), "FIXED.DAT") {
        world.map_archive = &maps;
        world.populate_map(number);
        world.update_fast_area(centre, centre);  // the camera placement brings the map's items to life
    }

    void run_ticks(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            // The + 1 makes up for the division rounding down, so each run_frame has a full tick
            // due.
            kernel.advance_clock(1'000'000 / Kernel::ticks_per_second + 1);
            kernel.run_frame();
        }
    }

    // The first item at exactly (x, y) with that z, or 0 when there is none, which the stack test
    // asserts against.
    std::uint16_t crate_at(std::int32_t x, std::int32_t y, std::int32_t z) {
        for (const std::uint16_t id : world.items_in_area(x, y, x, y))
            if (world.find_item(id)->z == z) return id;
        return 0;
    }

    FlexArchive maps;
    Kernel kernel;
};

TEST_F(CollisionMapTest, LedgesUpTo9HighAreClimbed) {
    struct Case {
        std::int32_t ledge_x, ledge_y;
        std::uint8_t ok;
        std::int32_t z;
    };
    // A crate swept 60 units toward a ledge with seek_support and climb steps onto heights 8 and 9
    // and ends at that z; the 10-high ledge stops the sweep.
    for (const Case& c : std::vector<Case>{{ledge8_x, ledge8_y, 1, 8}, {ledge9_x, ledge9_y, 1, 9},
                                           {ledge10_x, ledge10_y, 0, 0}}) {
        SCOPED_TRACE(c.ledge_y);
        const std::uint16_t walker = place(crate, c.ledge_x - 100, c.ledge_y, 0);
        const SweepResult r = sweep_item_to(world, walker, {c.ledge_x - 40, c.ledge_y, 0},
                                            SweepFlags::seek_support | SweepFlags::climb);
        EXPECT_EQ(r.ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(r.z, c.z);
        }
        world.destroy_item(walker);
    }
}

TEST_F(CollisionMapTest, AFlippedWallReachesFartherBack) {
    using Reach = std::pair<std::int32_t, std::int32_t>;  // the wall's y, how far back it reaches
    for (const auto& [y, reach] : std::vector<Reach>{{wall_y, 16}, {flipped_wall_y, 64}}) {
        // Swept from 150 before the wall to 50 past it, the crate stops 16 short of the plain wall
        // but 64 short of the flipped one.
        const SweepResult r = sweep_item(world, crate, 0, {wall_x - 150, y, 0}, {wall_x + 50, y, 0},
                                         SweepFlags::no_support_test, 0, 0);
        EXPECT_EQ(r.x, wall_x - reach) << y;
    }
}

TEST_F(CollisionMapTest, TheTopCrateFallsWhenTheMiddleOneGoes) {
    const std::uint16_t middle = crate_at(stack_x, stack_y, 16);
    const std::uint16_t top = crate_at(stack_x, stack_y, 32);
    ASSERT_NE(middle, 0);
    ASSERT_NE(top, 0);
    // The support mask is checked first to show top rests on the stack; the middle crate's
    // supported items are released before it is destroyed, then 300 ticks of gravity bring top
    // down to 16.
    EXPECT_EQ(world.support_quadrants(crate, {stack_x, stack_y, 32}, false, top), 0x1F);
    release_supported_items(kernel, world, middle);
    world.destroy_item(middle);
    run_ticks(300);
    EXPECT_EQ(world.find_item(top)->z, 16);
}

TEST_F(CollisionMapTest, ACrateDroppedIntoThePitLandsAtItsBottom) {
    // Both crates start at z 60 and fall under gravity: the one over the pit reaches its bottom at
    // 0, the one beside it stops at 8.
    const std::uint16_t into_pit = place(crate, pit_x - 16, pit_y - 16, 60);
    const std::uint16_t on_floor = place(crate, pit_x + 48, pit_y - 16, 60);
    fall_if_unsupported(kernel, world, into_pit);
    fall_if_unsupported(kernel, world, on_floor);
    run_ticks(300);
    EXPECT_EQ(world.find_item(into_pit)->z, 0);
    EXPECT_EQ(world.find_item(on_floor)->z, 8);
}

}  // namespace
}  // namespace halvrost::testing
