/*
 * Exercises the world's placement queries: fits_at, can_stand_at, create_item_at and
 * support_quadrants. Each table-driven test builds a fresh World from the sample shape table, sets
 * its fast area to base, places items near (px, py) and asks one query about an actor-sized box
 * there. The expected values trace how each query reads positions: z is taken as its low byte, x
 * as a signed 16-bit value, and an item's flipped flag does not change the box it is tested with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collision_fixture.h"

namespace halvrost::testing {
namespace {

using box_shape::actor, box_shape::crate, box_shape::field, box_shape::ledge, box_shape::unknown, box_shape::wall;

// Adds nothing to BoxWorldTest; the world, px, py, base and the place helpers all come from there.
class PlacementTest : public BoxWorldTest {};

TEST_F(PlacementTest, FitsAt) {
    // Every item in a case sits at (px + 10, py, 0), and fits_at is asked about a 32 by 32 box of
    // the given height and class mask standing at the case's position.
    struct Case {
        std::string name;
        std::vector<std::pair<std::uint16_t, std::uint16_t>> items;  // shape, flags, all at (px + 10, py)
        WorldPosition at;
        std::int32_t height;
        std::uint16_t mask;
        bool fits;
        int blocker;  // index into items, -1 none
    };
    // Worked cases: a crate at z 0 blocks a box at z 0 but not one at z 16, so its top is at 16. z
    // 256 behaves as z 0 once reduced to its low byte. A box at x 10 reaches 21 below 0 because it
    // extends toward lower x. x 40000 reads as 40000 - 65536 = -25536.
    const std::vector<Case> cases = {
        {"an empty place", {}, {px, py, 0}, 16, 0x01, true, -1},
        {"a solid item in the way", {{crate, 0}}, {px, py, 0}, 16, 0x01, false, 0},
        {"another class does not count", {{field, 0}}, {px, py, 0}, 16, 0x01, true, -1},
        {"the blocker is the first solid item", {{crate, 0}, {field, 0}}, {px, py, 0}, 16, 0x21, false, 0},
        {"standing on the item's top", {{crate, 0}}, {px, py, 16}, 16, 0x01, true, -1},
        {"z is read as its low byte", {{crate, 0}}, {px, py, 256}, 16, 0x01, false, 0},
        {"a box at z 0 reaching 255 fits unscanned", {{crate, 0}}, {px, py, 0}, 256, 0x01, true, -1},
        {"a corner below 0 does not fit", {}, {10, py, 0}, 16, 0x01, false, -1},
        {"x past 32767 is negative in 16 bits", {}, {40000, py, 0}, 16, 0x01, false, -1},
        // Flipped, the wall would be 64 wide in x and reach the box; the fit test does not flip.
        {"flipped items keep their own box", {{wall, item_flag::flipped}}, {px - 40, py, 0}, 16, 0x01, true, -1},
    };
    // Each case gets its own world, so items placed for one case cannot block another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World fresh(sample_shape_table());
        fresh.update_fast_area(base, base);
        std::vector<std::uint16_t> ids;
        for (const auto& [shape, flags] : c.items) ids.push_back(place_item(fresh, shape, px + 10, py, 0, flags));
        // Starts blocker at 99 so the check below shows that fits_at writes it even on success,
        // where it must become 0.
        std::uint16_t blocker = 99;
        EXPECT_EQ(fresh.fits_at(32, 32, c.height, c.mask, c.at, &blocker), c.fits);
        // A negative case index means no blocker is expected, so the written id must be 0;
        // otherwise it is the id returned when that item was placed.
        EXPECT_EQ(blocker, c.blocker < 0 ? 0 : ids[static_cast<std::size_t>(c.blocker)]);
    }
}

// The last argument names an item to leave out, so the crate that would block is not counted. An
// effect item placed at px + 200 does not block a box at px + 190 either.
TEST_F(PlacementTest, IgnoredAndEffectItemsAreLeftOut) {
    const std::uint16_t crate_id = place(crate, px + 10, py);
    EXPECT_TRUE(world.fits_at(32, 32, 16, 0x01, {px, py, 0}, nullptr, crate_id));
    const std::uint16_t effect = world.create_effect_item(crate, 0);
    world.place_held(px + 200, py, 0);
    ASSERT_TRUE(world.find_item(effect));
    EXPECT_TRUE(world.fits_at(32, 32, 16, 0x01, {px + 190, py, 0}));
}

// can_stand_at tests the shape's own box and class mask, so a crate blocks another crate but not a
// field or the unknown shape.
TEST_F(PlacementTest, CanStandAtAndCreateItemAt) {
    place(crate, px + 10, py);
    EXPECT_FALSE(world.can_stand_at(crate, {px, py, 0}));
    EXPECT_TRUE(world.can_stand_at(field, {px, py, 0}));    // its class is not the crate's
    EXPECT_TRUE(world.can_stand_at(unknown, {px, py, 0}));  // no box, and a mask that matches nothing

    // create_item_at gives 0 when the box does not fit, and also for shape 2048 in a free spot.
    EXPECT_EQ(world.create_item_at(crate, 0, {px, py, 0}), 0);
    EXPECT_EQ(world.create_item_at(2048, 0, {px + 300, py, 0}), 0);
    // At z 16 the crate stands on the first crate's top, so it is created there with the requested
    // frame and is not left held.
    const std::uint16_t made = world.create_item_at(crate, 3, {px, py, 16});
    ASSERT_NE(made, 0);
    const Item* item = world.find_item(made);
    EXPECT_EQ((WorldPosition{item->x, item->y, item->z}), (WorldPosition{px, py, 16}));
    EXPECT_EQ(item->frame, 3);
    EXPECT_FALSE(item->has(item_flag::held));
}

TEST_F(PlacementTest, SupportQuadrants) {
    namespace q = support_quadrant;
    // One item resting under the actor, with optional flags such as flipped.
    struct Resting {
        std::uint16_t shape;
        std::int32_t x, y, z;
        std::uint16_t flags = 0;
    };
    // near selects the looser rule that also counts tops lower than z. quarters is the expected
    // bit set of supported quadrants.
    struct Case {
        std::string name;
        std::vector<Resting> items;
        std::int32_t z;
        bool near;
        std::uint8_t quarters;
    };
    // The actor's 32 x 32 footprint at (px, py): its low-x half ends at px - 16, its high-x half
    // begins at px - 15, and likewise in y.
    const std::vector<Case> cases = {
        {"the ground", {}, 0, false, q::all},
        {"fully on a ledge", {{ledge, px + 20, py + 20, 0}}, 8, false, 0x1F},
        {"only the low-x half on a ledge", {{ledge, px - 16, py + 20, 0}}, 8, false, q::low_x_low_y | q::low_x_high_y},
        {"a ledge reaching the middle covers both halves", {{ledge, px - 15, py + 20, 0}}, 8, false, 0x1F},
        {"one corner", {{ledge, px - 16, py - 16, 0}}, 8, false, q::low_x_low_y},
        {"two opposite corners balance",
         {{ledge, px - 16, py - 16, 0}, {ledge, px + 48, py + 48, 0}},
         8,
         false,
         q::low_x_low_y | q::high_x_high_y | q::balanced},
        // Flipped, the wall would reach only the high-y half.
        {"a flipped item keeps its own footprint",
         {{wall, px - 16, py + 20, 0, item_flag::flipped}},
         32,
         false,
         q::low_x_low_y | q::low_x_high_y},
        {"another collision class carries nothing", {{field, px, py, 0}}, 16, false, 0},
        {"a top below z is not enough", {{ledge, px + 20, py + 20, 0}}, 12, false, 0},
        {"near accepts lower tops only beside one exactly at z",
         {{ledge, px - 16, py + 20, 0}, {ledge, px + 48, py + 20, 4}},
         12,
         true,
         0x1F},
        {"near without a top exactly at z gives 0", {{ledge, px + 20, py + 20, 0}}, 12, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world per case, as in FitsAt, so ledges from one case do not support the next.
        World fresh(sample_shape_table());
        fresh.update_fast_area(base, base);
        for (const Resting& r : c.items) place_item(fresh, r.shape, r.x, r.y, r.z, r.flags);
        // Passing 0 as the ignored item leaves nothing out.
        EXPECT_EQ(fresh.support_quadrants(actor, {px, py, c.z}, c.near, 0), c.quarters);
    }
}

// Passing the ledge's own id as the ignored item removes the only support, so the result is 0
// where FitsAt's full-ledge case gives 0x1F.
TEST_F(PlacementTest, SupportQuadrantsLeaveOutTheIgnoredItem) {
    const std::uint16_t self = place(ledge, px + 20, py + 20, 0);
    EXPECT_EQ(world.support_quadrants(actor, {px, py, 8}, false, self), 0);
}

}  // namespace
}  // namespace halvrost::testing
