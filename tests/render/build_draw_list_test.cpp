/*
 * Tests the painter's ordering on hand-made entries and through build_draw_list. paint_order takes
 * entries whose 3D boxes and screen boxes are given directly, puts each entry behind the ones it
 * hides, and records cycles in RenderStats with a capped list of pairs. Unrelated entries fall
 * back to a start order that compares z, flatness, x2 + y2 and id. build_draw_list runs collection
 * and ordering together, folds in ViewExtras sprites and fills the counters. Seeded random scenes
 * then check its output against collect_draw_items and is_behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "render/build_draw_list.h"
#include "render/collect_draw_items.h"
#include "render/depth_order.h"
#include "view_fixture.h"

namespace halvrost::testing {
namespace {

using view_shape::absent, view_shape::bare, view_shape::block, view_shape::glass, view_shape::tile;

// Reads each entry's item pointer, so every entry passed in must have a non-null item.
std::vector<std::uint16_t> ids_of(const std::vector<DrawItem>& list) {
    std::vector<std::uint16_t> ids;
    for (const DrawItem& e : list) ids.push_back(e.item->id);
    return ids;
}

// The pool owns the items that hand entries point at, so those pointers stay valid for the whole
// test.
class DrawListTest : public ViewTest {
protected:
    // Three entries on one screen box, each behind the next and the last behind the first: b lies
    // behind c by y, c behind a by height, a behind b by x. b starts the walk.
    void add_cycle(std::vector<DrawItem>& entries, std::uint16_t first_id, std::int32_t left) {
        const Item& a = pool.make(first_id);
        const Item& b = pool.make(first_id + 1);
        const Item& c = pool.make(first_id + 2);
        // All three entries share this one screen box, so each pair overlaps on screen and only
        // their 3D boxes decide the order.
        const HandEntry screen{.left = left, .top = 0, .right = left + 50, .bottom = 50};
        auto with = [&screen](HandEntry h) {
            h.left = screen.left, h.top = screen.top, h.right = screen.right, h.bottom = screen.bottom;
            return h;
        };
        // Each box ends where the next begins: b ends at y 5 where c starts, c ends at z 10 where
        // a starts, and a ends at x 10 where b starts.
        entries.push_back(hand_entry(a, with({.x0 = 0, .x1 = 10, .y0 = 0, .y1 = 20, .z0 = 10, .z1 = 20})));
        entries.push_back(hand_entry(b, with({.x0 = 10, .x1 = 20, .y0 = 0, .y1 = 5, .z0 = 0, .z1 = 20})));
        entries.push_back(hand_entry(c, with({.x0 = 0, .x1 = 20, .y0 = 5, .y1 = 20, .z0 = 0, .z1 = 10})));
    }

    ItemPool pool;
};

// The stats start filled with 5s and a dummy pair, so the test shows that build_draw_list resets
// every counter and the pair list rather than adding to them. A null stats pointer is also
// accepted.
TEST_F(DrawListTest, EmptyViewGivesAnEmptyListAndZeroCounters) {
    RenderStats stats{.entries = 5, .drawn = 5, .missing = 5, .cycles = 5, .cycle_pairs = {{nullptr, nullptr}}};
    EXPECT_TRUE(build_draw_list(world, cache, {0, 0}, 640, 480, &stats, nullptr).empty());
    EXPECT_EQ(stats.entries + stats.drawn + stats.missing + stats.cycles, 0u);
    EXPECT_TRUE(stats.cycle_pairs.empty());
    EXPECT_TRUE(build_draw_list(world, cache, {0, 0}, 640, 480, nullptr, nullptr).empty());
}

TEST_F(DrawListTest, TouchingBoxesGetNoRelation) {
    // back lies behind front in 3D, but front starts first (lower z).
    const Item& back_item = pool.make(10);
    const Item& front_item = pool.make(11);
    const HandEntry back{.x0 = 0, .x1 = 10, .y0 = 5, .y1 = 15, .z0 = 2, .z1 = 10, .left = 0, .right = 10};
    // With front's left edge at 10 the screen boxes only touch (back's right is 10), so start
    // order alone puts 11 first. At 9 they overlap by one column and back is drawn first.
    for (const auto& [front_left, expected] :
         {std::pair{10, std::vector<std::uint16_t>{11, 10}}, {9, std::vector<std::uint16_t>{10, 11}}}) {
        const HandEntry front{.x0 = 10, .x1 = 20, .y0 = 0, .y1 = 10, .z0 = 0, .z1 = 10, .left = front_left,
                              .right = front_left + 10};
        RenderStats stats;
        EXPECT_EQ(ids_of(paint_order({hand_entry(back_item, back), hand_entry(front_item, front)}, stats)), expected)
            << "front from " << front_left;
    }
}

TEST_F(DrawListTest, ACycleIsCountedOnceAndEveryEntryEmitted) {
    std::vector<DrawItem> entries;
    add_cycle(entries, 20, 0);
    RenderStats stats;
    // The walk went b, a, c and met b again from c, so c went out without waiting for b.
    EXPECT_EQ(ids_of(paint_order(entries, stats)), (std::vector<std::uint16_t>{22, 20, 21}));
    EXPECT_EQ(stats.cycles, 1u);
    ASSERT_EQ(stats.cycle_pairs.size(), 1u);
    EXPECT_EQ(stats.cycle_pairs[0].first->id, 22);
    EXPECT_EQ(stats.cycle_pairs[0].second->id, 21);
}

// Group g sits at left 100 * (19 - g): group 0 at 1900, group 19 at 0. The groups never overlap on
// screen, so each forms its own cycle. Cycles are counted past the cap while pairs stop at
// max_cycle_pairs.
TEST_F(DrawListTest, TwentyCyclesRecordTheFirstTwelvePairs) {
    std::vector<DrawItem> entries;
    for (std::uint16_t g = 0; g < 20; ++g) add_cycle(entries, 100 + 3 * g, 100 * (19 - g));
    RenderStats stats;
    EXPECT_EQ(paint_order(entries, stats).size(), 60u);
    EXPECT_EQ(stats.cycles, 20u);
    ASSERT_EQ(stats.cycle_pairs.size(), max_cycle_pairs);
    // The groups start in id order (equal boxes otherwise), so the pairs are those of groups 0 to 11.
    for (std::uint16_t g = 0; g < max_cycle_pairs; ++g) {
        EXPECT_EQ(stats.cycle_pairs[g].first->id, 100 + 3 * g + 2) << g;
        EXPECT_EQ(stats.cycle_pairs[g].second->id, 100 + 3 * g + 1) << g;
    }
}

TEST_F(DrawListTest, StartOrderOfUnrelatedEntries) {
    struct Case {
        std::string name;
        HandEntry first, second;  // the expected start order
        std::uint16_t first_id = 30, second_id = 31;
    };
    // Worked keys: in "smaller x2 + y2" the sums are 1 + 1 = 2 against 2 + 1 = 3; in "equal sums"
    // both are 3, so ids 40 and 41 decide; 0x7FFF before 0x8000 only holds if ids compare
    // unsigned.
    const Case cases[] = {
        {"lower z first", {.x0 = 0, .x1 = 50, .y0 = 0, .y1 = 50, .z0 = 0, .z1 = 8},
         {.x0 = 0, .x1 = 1, .y0 = 0, .y1 = 1, .z0 = 1, .z1 = 8}},
        {"negative z before zero", {.x0 = 0, .x1 = 50, .y0 = 0, .y1 = 50, .z0 = -8, .z1 = 8},
         {.x0 = 0, .x1 = 1, .y0 = 0, .y1 = 1, .z0 = 0, .z1 = 8}},
        {"flat before raised at one z", {.x0 = 0, .x1 = 50, .y0 = 0, .y1 = 50, .z0 = 4, .z1 = 4},
         {.x0 = 0, .x1 = 1, .y0 = 0, .y1 = 1, .z0 = 4, .z1 = 5}},
        {"smaller x2 + y2 first", {.x0 = 0, .x1 = 1, .y0 = 0, .y1 = 1, .z0 = 0, .z1 = 8},
         {.x0 = 0, .x1 = 2, .y0 = 0, .y1 = 1, .z0 = 0, .z1 = 8}},
        {"sums compare signed", {.x0 = -20, .x1 = -10, .y0 = 0, .y1 = 1, .z0 = 0, .z1 = 8},
         {.x0 = 0, .x1 = 1, .y0 = 0, .y1 = 1, .z0 = 0, .z1 = 8}},
        {"equal sums: lower id first", {.x0 = 0, .x1 = 2, .y0 = 0, .y1 = 1, .z0 = 0, .z1 = 8},
         {.x0 = 0, .x1 = 1, .y0 = 0, .y1 = 2, .z0 = 0, .z1 = 8}, 40, 41},
        {"ids compare unsigned", {.x0 = 0, .x1 = 1, .y0 = 0, .y1 = 1, .z0 = 0, .z1 = 8},
         {.x0 = 0, .x1 = 1, .y0 = 0, .y1 = 1, .z0 = 0, .z1 = 8}, 0x7FFF, 0x8000},
    };
    for (const Case& c : cases) {
        // Screen boxes apart, the expected first entry to the right so the left-edge order differs.
        HandEntry first = c.first, second = c.second;
        first.left = 100, first.right = 110;
        second.left = 0, second.right = 10;
        RenderStats stats;
        // The second entry is passed first, so the expected order cannot come from the input order
        // or from the left edges.
        const auto list = paint_order({hand_entry(pool.make(c.second_id), second), hand_entry(pool.make(c.first_id), first)}, stats);
        EXPECT_EQ(ids_of(list), (std::vector<std::uint16_t>{c.first_id, c.second_id})) << c.name;
    }
}

TEST_F(DrawListTest, EntriesEqualInLeftEdgeAndIdKeepTheirOrder) {
    // Glass shards: owners all id 0, same place, so only their order in the extras tells them apart.
    const Item& owner = pool.make(0);
    ViewExtras extras;
    // The first three sprites use frame 1 of block and the last three frame 0; the output must
    // match the extras index by index.
    for (std::size_t frame = 0; frame < 2; ++frame)
        for (int copy = 0; copy < 3; ++copy)
            extras.sprites.push_back({.owner = &owner, .frame = &frame_of(block, 1 - frame), .x2 = 200, .y2 = 200, .z = 0,
                                      .min_x2 = 200, .min_y2 = 200, .top_z = 0});
    const auto list = build_draw_list(world, cache, {0, 0}, 640, 480, nullptr, &extras);
    ASSERT_EQ(list.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(list[i].frame, extras.sprites[i].frame) << i;
}

// Only on_screen becomes an entry: the off-screen copy is culled and the copies without frame or
// owner are skipped. None of those three counts as missing, so item 301's absent shape is the only
// miss.
TEST_F(DrawListTest, ExtraSpritesAreCountedButNeverMissing) {
    put({.id = 300, .shape = block, .x = 100, .y = 100});
    put({.id = 301, .shape = absent});
    const Item& owner = pool.make(0);
    const ExtraSprite on_screen{.owner = &owner, .frame = &frame_of(glass), .x2 = 400, .y2 = 200, .top_z = 8};
    ExtraSprite off_screen = on_screen;
    off_screen.x2 = -4000;
    ExtraSprite no_frame = on_screen;
    no_frame.frame = nullptr;
    ExtraSprite no_owner = on_screen;
    no_owner.owner = nullptr;
    ViewExtras extras{.sprites = {on_screen, off_screen, no_frame, no_owner}};
    RenderStats stats;
    const auto list = build_draw_list(world, cache, {0, 0}, 640, 480, &stats, &extras);
    EXPECT_EQ(stats.entries, 2u);
    EXPECT_EQ(stats.drawn, 2u);
    EXPECT_EQ(stats.missing, 1u);  // item 301 only
    ASSERT_EQ(list.size(), 2u);
}

// Forty seeded scenes of 80 items each, ids 256 to 335, with random shape, x and y in 0 to 399, z
// one of 0, 8, 16, 24, and random flip. Sorted, the emitted ids must equal the collected ones, so
// each entry appears exactly once.
TEST_F(DrawListTest, RandomScenesEmitEveryEntryOnceBehindFirst) {
    std::mt19937 random(29);
    const std::uint16_t shapes[] = {block, tile, glass, bare};
    int ordered_scenes = 0;  // scenes without cycles, whose order is checked pair by pair
    for (int scene = 0; scene < 40; ++scene) {
        World fresh(view_shape_table());
        for (std::uint16_t id = 256; id < 256 + 80; ++id)
            fresh.insert_item({.id = id, .shape = shapes[random() % 4], .x = static_cast<std::int32_t>(random() % 400), .y = static_cast<std::int32_t>(random() % 400),
                               .z = static_cast<std::int32_t>(8 * (random() % 4)),
                               .flags = static_cast<std::uint16_t>(random() % 2 ? item_flag::flipped : 0)});
        RenderStats stats;
        // Same origin, size and zero margin as the collect_draw_items call below, so both see the
        // same items.
        const auto list = build_draw_list(fresh, cache, {-200, -40}, 320, 240, &stats, nullptr);
        std::vector<std::uint16_t> emitted = ids_of(list), collected = ids_of(collect_draw_items(fresh, cache, {-200, -40}, 320, 240, 0));
        std::sort(emitted.begin(), emitted.end());
        EXPECT_EQ(emitted, collected) << scene;
        EXPECT_EQ(stats.entries, list.size());
        EXPECT_EQ(stats.drawn, list.size());
        // Scenes with a cycle can legitimately put an entry after one it lies behind, so only
        // cycle-free scenes are checked pair by pair. At least 10 of the 40 must be cycle-free for
        // the check to mean anything.
        if (stats.cycles != 0) continue;
        ++ordered_scenes;
        for (std::size_t i = 0; i < list.size(); ++i)
            for (std::size_t j = i + 1; j < list.size(); ++j)
                EXPECT_NE(is_behind(list[j], list[i]), std::optional(true)) << scene << ": " << list[j].item->id << " after "
                                                                          << list[i].item->id;
    }
    EXPECT_GE(ordered_scenes, 10);
}

}  // namespace
}  // namespace halvrost::testing
