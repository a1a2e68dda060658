/*
 * Tests for the depth order that decides which of two draw entries lies behind the other. Entries
 * come from two builders: at_world builds them from world positions and footprints the way
 * collection does, and box builds them from hand-written boxes. The first test runs a table of
 * cases, named after the numbered rules, through compare_depth with both argument orders. The
 * mirrored call must give the mirrored answer. The second test checks that is_behind gives an
 * answer only when the two entries' screen boxes overlap.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "render/depth_order.h"
#include "view_fixture.h"

namespace halvrost::testing {
namespace {

// An entry for an item at (x, y, z) with footprint (fx, fy, fz), as collection makes it.
DrawItem at_world(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t fx, std::int32_t fy, std::int32_t fz,
                  std::uint32_t flags = 0) {
    // x2 and y2 hold doubled coordinates, so a footprint step is 32 doubled units, which is 16
    // world units. In x and y the footprint reaches back from the position. For example,
    // at_world(32, 32, 0, 2, 2, 2) gives x2 64, min_x2 0, y2 64, min_y2 0 and top_z 16.
    DrawItem e;
    e.x2 = 2 * x;
    e.y2 = 2 * y;
    e.z = z;
    e.min_x2 = e.x2 - 32 * fx;
    e.min_y2 = e.y2 - 32 * fy;
    e.top_z = z + 8 * fz;
    e.shape_flags = flags;
    return e;
}

// Gives a hand-written box a default-built owner, so only the box fields decide the order.
DrawItem box(const HandEntry& h) { return hand_entry(Item{}, h); }

// Swapping the arguments swaps which item lies behind. A result that names neither item, such as
// unordered, stays as it is.
int reversed(int r) { return r == depth::b_behind ? depth::a_behind : r == depth::a_behind ? depth::b_behind : r; }

TEST(DepthOrder, CompareDepthRulesInBothOrders) {
    struct Case {
        std::string name;
        DrawItem a, b;
        int expected;  // compare_depth(a, b); the reversed call gives the mirrored result
    };
    // The zero-height cases below show the difference this flag makes. With it, a height of 0
    // stays 0, so the items can count as apart. Without it, a height of 0 counts as 1.
    constexpr std::uint32_t keeps_zero_height = shape_flag::fixed;
    // Trace of the first case: a spans x2 0..64 and b spans 64..128. Their y2 spans 0..64 and
    // 32..96 overlap, so only x separates them, and a lies wholly at smaller x.
    const Case cases[] = {
        {"crates side by side: rule 3", at_world(32, 32, 0, 2, 2, 2), at_world(64, 48, 0, 2, 2, 2), depth::a_behind},
        {"floor tile and crate: rule 8", at_world(64, 64, 0, 4, 4, 0), at_world(48, 48, 0, 2, 2, 2), depth::a_behind},
        {"rule 1: apart along x against height, before rule 3",
         box({.x0 = 0, .x1 = 10, .y0 = 0, .y1 = 10, .z0 = 0, .z1 = 10}),
         box({.x0 = 30, .x1 = 40, .y0 = 0, .y1 = 10, .z0 = 0, .z1 = 10}), depth::unordered},
        {"rule 2: b wholly at smaller x", box({.x0 = 10, .x1 = 20, .y0 = 0, .y1 = 10, .z0 = 0, .z1 = 10}),
         box({.x0 = 0, .x1 = 10, .y0 = 5, .y1 = 15, .z0 = 0, .z1 = 10}), depth::b_behind},
        {"rule 3: a wholly at smaller x", box({.x0 = 0, .x1 = 10, .y0 = 5, .y1 = 15, .z0 = 0, .z1 = 10}),
         box({.x0 = 10, .x1 = 20, .y0 = 0, .y1 = 10, .z0 = 0, .z1 = 10}), depth::a_behind},
        {"rule 4: b wholly at smaller y", box({.x0 = 0, .x1 = 10, .y0 = 10, .y1 = 20, .z0 = 0, .z1 = 10}),
         box({.x0 = 5, .x1 = 15, .y0 = 0, .y1 = 10, .z0 = 0, .z1 = 10}), depth::b_behind},
        {"rule 5: a wholly at smaller y", box({.x0 = 5, .x1 = 15, .y0 = 0, .y1 = 10, .z0 = 0, .z1 = 10}),
         box({.x0 = 0, .x1 = 10, .y0 = 10, .y1 = 20, .z0 = 0, .z1 = 10}), depth::a_behind},
        {"rule 6: b wholly below", box({.x0 = 0, .x1 = 10, .y0 = 0, .y1 = 10, .z0 = 10, .z1 = 20}),
         box({.x0 = 0, .x1 = 10, .y0 = 0, .y1 = 10, .z0 = 0, .z1 = 10}), depth::b_behind},
        {"rule 7: a wholly below", box({.x0 = 0, .x1 = 10, .y0 = 0, .y1 = 10, .z0 = 0, .z1 = 10}),
         box({.x0 = 0, .x1 = 10, .y0 = 0, .y1 = 10, .z0 = 10, .z1 = 20}), depth::a_behind},
        {"rule 8: the smaller diagonal key lies behind", box({.x0 = 0, .x1 = 10, .y0 = 0, .y1 = 10, .z0 = 0, .z1 = 10}),
         box({.x0 = 2, .x1 = 12, .y0 = 0, .y1 = 10, .z0 = 0, .z1 = 10}), depth::a_behind},
        {"rule 8: equal keys", box({.x0 = 0, .x1 = 10, .y0 = 0, .y1 = 10, .z0 = 0, .z1 = 10}),
         box({.x0 = 0, .x1 = 10, .y0 = 0, .y1 = 10, .z0 = 0, .z1 = 10}), depth::unordered},
        {"zero height counts as one: not apart, rule 2",
         box({.x0 = 10, .x1 = 20, .y0 = 0, .y1 = 10, .z0 = 0, .z1 = 0}),
         box({.x0 = 0, .x1 = 10, .y0 = 0, .y1 = 10, .z0 = 0, .z1 = 10}), depth::b_behind},
        {"zero height kept by flag bit 0: apart",
         box({.x0 = 10, .x1 = 20, .y0 = 0, .y1 = 10, .z0 = 0, .z1 = 0, .shape_flags = keeps_zero_height}),
         box({.x0 = 0, .x1 = 10, .y0 = 0, .y1 = 10, .z0 = 0, .z1 = 10}), depth::unordered},
        {"two kept zero heights at one level fall to rule 8",
         box({.x0 = 0, .x1 = 10, .y0 = 0, .y1 = 10, .z0 = 4, .z1 = 4, .shape_flags = keeps_zero_height}),
         box({.x0 = 1, .x1 = 10, .y0 = 0, .y1 = 10, .z0 = 4, .z1 = 4, .shape_flags = keeps_zero_height}),
         depth::a_behind},
    };
    // Each case runs in both argument orders, so every rule must give mirrored answers when a and
    // b trade places.
    for (const Case& c : cases) {
        EXPECT_EQ(compare_depth(c.a, c.b), c.expected) << c.name;
        EXPECT_EQ(compare_depth(c.b, c.a), reversed(c.expected)) << c.name << " (reversed)";
    }
}

TEST(DepthOrder, IsBehindNeedsOverlappingScreenBoxes) {
    // back and front have the same boxes as the rule 3 case, so back lies behind. Their screen
    // columns 0..10 and 9..19 share column 9.
    const HandEntry back{.x0 = 0, .x1 = 10, .y0 = 5, .y1 = 15, .z0 = 0, .z1 = 10, .left = 0, .right = 10};
    const HandEntry front{.x0 = 10, .x1 = 20, .y0 = 0, .y1 = 10, .z0 = 0, .z1 = 10, .left = 9, .right = 19};
    // touching starts at column 10, which is back's right edge. A right edge that doesn't count
    // leaves the two with no shared column.
    HandEntry touching = front;
    touching.left = 10;
    touching.right = 20;
    // below keeps front's world box but gives it another screen box, so any nullopt must come from
    // the screen test.
    const HandEntry below{.x0 = 10, .x1 = 20, .y0 = 0, .y1 = 10, .z0 = 0, .z1 = 10, .top = 10, .bottom = 20};
    // With overlapping screens the depth rule decides: true for back in front of front, and false
    // once the arguments are reversed.
    EXPECT_EQ(is_behind(box(back), box(front)), std::optional(true));
    EXPECT_EQ(is_behind(box(front), box(back)), std::optional(false));
    // The world boxes still order the pair, yet is_behind returns nullopt rather than true or
    // false, so the screen overlap is checked first.
    EXPECT_EQ(is_behind(box(back), box(touching)), std::nullopt);
    EXPECT_EQ(is_behind(box(back), box(below)), std::nullopt);
    EXPECT_EQ(is_behind(box(back), box(back)), std::nullopt);  // equal keys: neither hides the other
}

}  // namespace
}  // namespace halvrost::testing
