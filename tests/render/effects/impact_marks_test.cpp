// Marks from shots on a World built in code: which items may carry marks, the floor search, the
// visible-face test, blasts, the caps, the per-frame refresh and the drawing.
#include "render/effects/impact_marks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gamedata/surface8.h"
#include "render/effects/effect_random.h"
#include "render/effects/mark_items.h"
#include "marks_fixture.h"

namespace halvrost {
namespace {

using testing::MarksTest;
namespace shape = testing::mark_shape;

using testing::blast_shot, testing::energy_shot, testing::plain_shot;

// Each case is one item and its expected answer: besides the plain tile, only the id 0 tile and
// the flipped-only tile stay markable, while a parent, parking, an effect, the contained,
// invisible and held flags, the listed shapes and a shape without ShapeInfo each rule the item
// out.
TEST_F(MarksTest, ItemsThatMayCarryMarks) {
    struct Case {
        const char* name;
        Item item;
        bool markable;
    };
    const Case cases[] = {
        {"a floor tile", {.id = 300, .shape = shape::floor}, true},
        {"item id 0", {.id = 0, .shape = shape::floor}, true},
        {"an NPC", {.id = 7, .shape = shape::npc}, false},
        {"inside a container", {.id = 300, .shape = shape::floor, .parent = 400}, false},
        {"off the grid", {.id = 300, .shape = shape::floor, .parked = 1}, false},
        {"an effect item", {.id = 300, .shape = shape::floor, .effect = 1}, false},
        {"contained flag", {.id = 300, .shape = shape::floor, .flags = item_flag::contained}, false},
        {"invisible flag", {.id = 300, .shape = shape::floor, .flags = item_flag::invisible}, false},
        {"held flag", {.id = 300, .shape = shape::floor, .flags = item_flag::held}, false},
        {"flipped flag only", {.id = 300, .shape = shape::floor, .flags = item_flag::flipped}, true},
        {"shape 473", {.id = 300, .shape = shape::unmarkable}, false},
        {"shape flag 0x200000", {.id = 300, .shape = shape::npc_lit}, false},
        {"shape flag 0x10000", {.id = 300, .shape = shape::hidden}, false},
        {"shape flag 0x800", {.id = 300, .shape = shape::glassy}, false},
        {"shape without ShapeInfo", {.id = 300, .shape = shape::bare}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(can_hold_marks(world, c.item), c.markable) << c.name;
}

TEST_F(MarksTest, FloorSearchWindowAndHighestTop) {
    put(300, shape::floor, {64, 64, 20});
    struct Case {
        std::int32_t z;
        std::optional<std::int32_t> top;
    };
    // The top must lie from 16 below to 4 above the point.
    for (const Case c : {Case{36, 20}, Case{37, std::nullopt}, Case{16, 20}, Case{15, std::nullopt}}) {
        // With the tile's top at 20, z 36 gives a window of 20 to 40 and z 16 one of 0 to 20, both
        // holding 20; z 37 starts at 21 and z 15 ends at 19, so neither finds the floor.
        const std::optional<MarkFloor> found = find_mark_floor(world, {40, 40, c.z});
        EXPECT_EQ(found ? std::optional<std::int32_t>(found->top) : std::nullopt, c.top) << "z " << c.z;
    }
    // As the box of the tile at 700 below shows, a tile spans 64 units below its position, so the
    // one at 64 covers 0 to 64 and x 65 lies outside.
    EXPECT_FALSE(find_mark_floor(world, {65, 40, 20})) << "outside the box";
    put(301, shape::floor, {64, 64, 24});
    put(302, shape::floor, {64, 64, 24});
    const std::vector<std::uint16_t> order = world.items_in_area(0, 0, 100, 100);
    // Items 301 and 302 share the top 24; the expected winner is whichever of them items_in_area
    // lists first.
    const std::uint16_t earlier = *std::find_if(order.begin(), order.end(), [](std::uint16_t id) { return id > 300; });
    const std::optional<MarkFloor> highest = find_mark_floor(world, {40, 40, 24});
    ASSERT_TRUE(highest);
    EXPECT_EQ(highest->item, earlier) << "the higher top, the earlier of two equal ones";
    // This tile is higher than both, but the invisible flag makes it unmarkable, so the answer
    // stays the same.
    put(303, shape::floor, {64, 64, 26}, item_flag::invisible);
    EXPECT_EQ(find_mark_floor(world, {40, 40, 24})->item, earlier) << "unmarkable items are no floor";
}

TEST_F(MarksTest, ShotsMarkOnlyFacesTurnedToTheViewer) {
    put(300, shape::crate, {500, 500, 0});  // box 468..500, 468..500, 0..16
    put(301, shape::floor, {700, 700, 0});  // box 636..700, 636..700, top 0
    struct Case {
        const char* name;
        std::uint16_t item;
        WorldPosition point;
        std::int32_t kind;
        bool marked;
        std::int16_t offset_x = 0, offset_y = 0;
        std::uint8_t type = 0, size = 0, flat = 0;
    };
    // Each case gives the item hit, the point, the shot kind, whether a mark results and, if so,
    // its expected offsets, type, size and flat flag; on the crate, x 500 and y 496 lie on or
    // within 4 of faces turned to the viewer, while x 468 is on the back.
    const Case cases[] = {
        {"maximum-x face", 300, {500, 480, 8}, plain_shot, true, 10, -13, 0, 1, 0},
        {"4 units inside the maximum-y face", 300, {470, 496, 8}, energy_shot, true, -13, -17, 1, 3, 0},
        {"back side, more than 4 from every visible face", 300, {468, 480, 8}, plain_shot, false},
        {"top of a crate is not flat (footprint z 2)", 300, {480, 480, 20}, plain_shot, true, 0, -26, 0, 1, 0},
        {"top of a floor tile is flat", 301, {660, 660, 3}, plain_shot, true, 0, -20, 0, 1, 1},
        {"no item: the floor under the point", 0, {660, 660, 3}, plain_shot, true, 0, -20, 0, 1, 1},
        {"no item and no floor", 0, {2000, 2000, 3}, plain_shot, false},
        {"an NPC", 7, {500, 480, 8}, plain_shot, false},
        {"a missing item", 999, {500, 480, 8}, plain_shot, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty list, so exactly its own mark is counted.
        marks.clear();
        marks.on_hit(world, c.item, c.point, c.kind);
        ASSERT_EQ(marks.marks().size(), c.marked ? 1u : 0u);
        if (!c.marked) continue;
        const Mark& m = marks.marks().front();
        // A hit with item 0 lands on the floor found under the point, which is tile 301 here.
        EXPECT_EQ(m.item, c.item ? c.item : 301);
        EXPECT_EQ(m.offset_x, c.offset_x);
        EXPECT_EQ(m.offset_y, c.offset_y);
        EXPECT_EQ(m.type, c.type);
        EXPECT_EQ(m.size, c.size);
        EXPECT_EQ(m.flat, c.flat);
        ASSERT_TRUE(m.pattern);
        // The stored pattern must match a fresh one generated from the mark's own type, size, flat
        // flag and seed.
        EXPECT_EQ(*m.pattern, generate_mark_pattern(m.type, m.size, m.flat, m.seed, 0));
    }
}

TEST_F(MarksTest, BlastMarksTheNearest24WithOneSeed) {
    const WorldPosition b{1000, 1000, 8};
    // 30 crates whose maximum-x faces lie 0, 2, ... 58 units behind the blast point.
    for (std::uint16_t k = 0; k < 30; ++k) put(300 + k, shape::crate, {b.x - 2 * k, b.y, 0});
    // The random state before the blast; the blast mixes it once and gives all of its marks that
    // one seed.
    const std::uint32_t s0 = marks.random_state();
    marks.on_hit(world, 0, b, blast_shot);
    ASSERT_EQ(marks.marks().size(), 24u);
    for (std::uint16_t k = 0; k < 24; ++k) {
        const Mark& m = marks.marks()[k];
        // Marks come out nearest first, so the k-th mark belongs to crate 300 + k and crates 324
        // to 329 get none.
        EXPECT_EQ(m.item, 300 + k);
        EXPECT_EQ(m.type, mark_type::blast);
        EXPECT_EQ(m.seed, mix(s0));
        // With t = 2k the size is 30 - t/4 truncated: k 5 gives 30 - 2.5 = 27.5, stored as 27, and
        // k 23 gives 18.5, stored as 18.
        EXPECT_EQ(m.size, static_cast<std::uint8_t>(30 - (2 * k) / 4.0)) << "R - t/4 truncated";
        EXPECT_EQ(m.flat, 0);
    }
    EXPECT_EQ(marks.random_state(), mix(s0));
}

TEST_F(MarksTest, BlastJustAboveATileGivesAFlatMarkOfSizeRMinus1) {
    // The tile at (1064, 1064) spans 1000 to 1064 with its top at 0, so a blast at z 2 sits just
    // above it.
    put(300, shape::floor, {1064, 1064, 0});
    marks.on_hit(world, 0, {1032, 1032, 2}, blast_shot);
    ASSERT_EQ(marks.marks().size(), 1u);
    EXPECT_EQ(marks.marks()[0].flat, 1);
    // 29 is one less than the 30 that a face at distance 0 gets in the previous test.
    EXPECT_EQ(marks.marks()[0].size, 29);
    EXPECT_EQ(marks.marks()[0].offset_y, -16) << "on the tile's top at the blast's x and y";
}

TEST_F(MarksTest, The2049thMarkDropsTheOldest) {
    const Item& tile = put(300, shape::floor, {64, 64, 0});
    // Fills the list to max_marks with bullet holes on the same tile.
    for (std::size_t i = 0; i < max_marks; ++i) marks.add_mark(tile, {40, 40, 0}, mark_type::bullet_hole, 1, true, 0);
    const std::uint32_t second = marks.marks()[1].seed;
    marks.add_mark(tile, {41, 40, 0}, mark_type::scorch, 3, true, 0);
    ASSERT_EQ(marks.marks().size(), max_marks);
    // The first mark was dropped, so the one that was second is now at the front, and the scorch
    // is appended at the back.
    EXPECT_EQ(marks.marks().front().seed, second);
    EXPECT_EQ(marks.marks().back().type, mark_type::scorch);
}

TEST_F(MarksTest, The513thCasingMarkDropsOnlyTheOldestCasingMark) {
    const Item& tile = put(300, shape::floor, {64, 64, 0});
    start_frame();
    marks.add_mark(tile, {40, 40, 0}, mark_type::bullet_hole, 1, true, 0);
    // One more casing mark than max_casing_marks, alternating the flag passed in, with seeds from
    // 1000 upward; each landing must find the tile whose top is 2 below it.
    for (std::uint32_t i = 0; i <= max_casing_marks; ++i)
        ASSERT_TRUE(marks.add_casing_mark(world, {30, 30, 2}, i % 2 == 1, 1000 + i));
    ASSERT_EQ(marks.marks().size(), max_casing_marks + 1);
    // Only the casing with seed 1000 was dropped: the older bullet hole keeps index 0, and the
    // casing with seed 1001 moves up to index 1.
    EXPECT_EQ(marks.marks()[0].type, mark_type::bullet_hole);
    EXPECT_EQ(marks.marks()[1].seed, mix(1001)) << "the landing's seed is mixed once";
    EXPECT_EQ(marks.marks()[1].type, mark_type::shell);
    // No tile lies under (3000, 3000), so this casing leaves no mark and the call reports false.
    EXPECT_FALSE(marks.add_casing_mark(world, {3000, 3000, 0}, false, 1)) << "no floor";
}

TEST_F(MarksTest, PrepareFrameDropsStaleMarks) {
    const Item& tile = put(300, shape::floor, {64, 64, 0});
    const Item& other = put(301, shape::floor, {128, 64, 0});
    const Item& third = put(302, shape::floor, {192, 64, 0});
    const Palette palette = testing::distinct_palette();
    start_frame();
    for (const std::uint8_t type : {mark_type::bullet_hole, mark_type::drop, mark_type::brass})
        marks.add_mark(tile, {40, 40, 0}, type, 1, true, 0);
    marks.add_mark(other, {100, 40, 0}, mark_type::scorch, 2, true, 0);
    marks.add_mark(third, {160, 40, 0}, mark_type::scorch, 2, true, 0);

    const auto types = [&] {
        std::vector<std::pair<std::uint16_t, std::uint8_t>> out;
        for (const Mark& m : marks.marks()) out.emplace_back(m.item, m.type);
        return out;
    };
    // With blood off, the drop mark on tile 300 is removed, while the bullet hole, the brass and
    // both scorches stay.
    marks.prepare_frame(world, palette, {.impact = true, .blood = false, .casings = true});
    EXPECT_EQ(types(), (std::vector<std::pair<std::uint16_t, std::uint8_t>>{{300, 0}, {300, 6}, {301, 1}, {302, 1}}));
    world.move_item(301, 129, 64, 0);
    world.find_item(302)->frame = 1;
    // Tile 301 moved by one unit and tile 302 changed frame, so their marks go; with casings off
    // the brass goes too, which leaves only the bullet hole.
    marks.prepare_frame(world, palette, {.impact = true, .blood = true, .casings = false});
    EXPECT_EQ(types(), (std::vector<std::pair<std::uint16_t, std::uint8_t>>{{300, 0}}));
    world.destroy_item(300);
    // Tile 300 no longer exists, so its last mark goes.
    marks.prepare_frame(world, palette, {.impact = true, .blood = true, .casings = true});
    EXPECT_TRUE(marks.marks().empty());

    const Item& back = put(300, shape::floor, {64, 64, 0});
    marks.add_mark(back, {40, 40, 0}, mark_type::bullet_hole, 1, true, 0);
    world.map = 4;
    // The map number changed, so every mark is cleared even though tile 300 is back in its old
    // place.
    marks.prepare_frame(world, palette, {.impact = true, .blood = true, .casings = true});
    EXPECT_TRUE(marks.marks().empty()) << "a new map clears";
}

TEST_F(MarksTest, TablesAreRebuiltOnlyWhenAColourOutside1To14Changes) {
    Palette palette = testing::distinct_palette();
    marks.prepare_frame(world, palette, {.impact = true});
    ASSERT_TRUE(marks.tables_valid());
    const MarkTables first = marks.tables();
    EXPECT_EQ(first, build_mark_tables(palette));
    struct Case {
        const char* name;
        std::uint32_t colour;
        bool rebuilt;
    };
    // Colour 5 lies within 1 to 14 and must leave the tables as they were; 200, 255 and 0 lie
    // outside that range and force a rebuild.
    for (const Case& c : {Case{"cycling colour 5", 5, false}, Case{"colour 200", 200, true},
                          Case{"colour 255", 255, true}, Case{"colour 0", 0, true}}) {
        SCOPED_TRACE(c.name);
        Palette changed = palette;
        // Flips the top bit of the colour's first two entries, at three entries per colour, so
        // colour 200 changes at indices 600 and 601.
        changed[3 * c.colour] ^= 0x80;
        changed[3 * c.colour + 1] ^= 0x80;
        marks.prepare_frame(world, changed, {.impact = true});
        EXPECT_TRUE(marks.tables() == build_mark_tables(changed));
        EXPECT_EQ(marks.tables() != first, c.rebuilt);
        // Restores the original palette so that each case is compared against the first tables.
        marks.prepare_frame(world, palette, {.impact = true});
    }
}

TEST_F(MarksTest, DrawingStaysInsideTheItemsSilhouette) {
    const Item& tile = put(300, shape::floor, {64, 64, 0});
    const Palette palette = testing::distinct_palette();
    start_frame();
    // A scorch centred on the frame's transparent pixel (22 left of and 26 above the hot spot), wide
    // enough to pass the frame's edges.
    marks.add_mark(tile, {-10, 34, 0}, mark_type::scorch, 40, false, 0);
    marks.prepare_frame(world, palette, {.impact = true});

    const DrawItem entry = entry_of(tile, 40, 40);
    Surface8 surface(100, 60, 0);
    entry.frame->draw(surface, entry.screen_x, entry.screen_y, false, nullptr);
    const Surface8 before = surface;
    marks.draw_item(surface, entry);
    std::size_t changed = 0;
    for (std::int32_t y = 0; y < surface.height; ++y) {
        for (std::int32_t x = 0; x < surface.width; ++x) {
            // Row-major index into the surface's pixels.
            const std::size_t i = static_cast<std::size_t>(y) * surface.width + x;
            if (surface.pixels[i] == before.pixels[i]) continue;
            ++changed;
            // Every changed pixel must lie on an opaque pixel of the tile's frame.
            EXPECT_TRUE(marks.opaque_at(entry, x, y)) << x << "," << y;
        }
    }
    EXPECT_GT(changed, 100u);
    const std::int32_t hole_x = entry.left + testing::floor_hole_x, hole_y = entry.top + testing::floor_hole_y;
    // The transparent pixel inside the frame stays at the background 0, although the scorch covers
    // it.
    EXPECT_FALSE(marks.opaque_at(entry, hole_x, hole_y));
    EXPECT_EQ(surface.pixels[hole_y * surface.width + hole_x], 0);

    // Moved by one unit: gone at the next frame, and not drawn before it.
    world.move_item(300, 65, 64, 0);
    Surface8 moved = before;
    // The entry is rebuilt at the moved position, but prepare_frame has not run since the move, so
    // nothing is drawn and the surface still matches the plain tile.
    marks.draw_item(moved, entry_of(*world.find_item(300), 40, 40));
    EXPECT_EQ(moved.pixels, before.pixels);
}

TEST_F(MarksTest, FrontItemCoversTheMarksOfTheItemBehind) {
    const Item& back = put(300, shape::floor, {64, 64, 0});
    const Item& front = put(301, shape::crate, {70, 70, 0});
    start_frame();
    marks.add_mark(back, {40, 40, 0}, mark_type::scorch, 30, true, 0);
    marks.prepare_frame(world, testing::distinct_palette(), {.impact = true});
    Surface8 surface(120, 80, 0);
    const DrawItem back_entry = entry_of(back, 50, 50);
    const DrawItem front_entry = entry_of(front, 50, 52);
    // Drawn back then front, each followed by its own marks.
    for (const DrawItem* e : {&back_entry, &front_entry}) {
        e->frame->draw(surface, e->screen_x, e->screen_y, false, nullptr);
        marks.draw_item(surface, *e);
    }
    // Inside the front crate's rectangle every pixel holds 60, so none of the back tile's scorch
    // shows through.
    for (std::int32_t y = front_entry.top; y < front_entry.bottom; ++y)
        for (std::int32_t x = front_entry.left; x < front_entry.right; ++x)
            EXPECT_EQ(surface.pixels[y * surface.width + x], 60) << x << "," << y;
}

}  // namespace
}  // namespace halvrost
