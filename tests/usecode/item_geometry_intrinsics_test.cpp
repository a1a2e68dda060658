/*
 * Tests item geometry and movement intrinsics on a GeometryWorld. It covers positions and
 * footprints, pair tests between two items, directions, whether a shape fits or stands at a spot,
 * on-screen checks, creating and removing items, the held stack, sweep moves and gravity. Most
 * cases place items with place or insert and call an intrinsic by number through call, call_words
 * or call_raw. Pointer arguments point into script globals filled by position_at or word_at.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "geometry_world.h"
#include "world/kernel/process_types.h"

namespace halvrost {
namespace {

using testing::Args;
using testing::FitRule;
using testing::GeometryWorld;
using testing::base;
namespace geometry_shape = testing::geometry_shape;

TEST(ItemGeometryIntrinsics, PositionsAndSizes) {
    GeometryWorld w;
    const std::uint16_t column = w.place(geometry_shape::column, 1000, 2000, 250);
    const std::uint16_t flipped = w.place(geometry_shape::column, 1000, 2000, 0, item_flag::flipped);
    const std::uint16_t chest = w.place(geometry_shape::chest, 3000, 4000, 16);
    const std::uint16_t inside = w.place(geometry_shape::box, 0, 0);
    w.world.take_item(inside);
    w.world.put_held_front(chest);
    struct Case {
        std::uint16_t number, id;
        std::uint32_t expected;
    };
    // 19, 20 and 9 give x, y and z; a contained box reports its chest's position. 288 and 286 give
    // x - 32 and y - 16 for the column, flipped or not. 287 gives z + 16 kept to a byte: 266 &
    // 0xFF = 10. On the contained box, 288 gives chest - 16.
    const Case cases[] = {
        {288, column, 1000 - 32},  {288, flipped, 1000 - 32}, {286, column, 2000 - 16},
        {287, column, 266 & 0xFF}, {19, column, 1000},        {20, column, 2000},
        {9, column, 250},          {19, inside, 3000},        {20, inside, 4000},
        {9, inside, 16},           {288, inside, static_cast<std::uint32_t>(chest - 16)},
    };
    for (const Case& c : cases) EXPECT_EQ(w.call(c.number, c.id), c.expected) << c.number << " on " << c.id;

    // 94 writes the item's own fields; 102 and 295 the footprints, exchanged when flipped.
    w.call_raw(94, Args{}.ptr(uc_pointer::immediate(inside)).ptr(uc_pointer::global(0)));
    EXPECT_EQ(w.global_word(0), chest);
    w.call_raw(94, Args{}.ptr(uc_pointer::immediate(column)).ptr(uc_pointer::global(0)));
    EXPECT_EQ(std::tuple(w.global_word(0), w.global_word(2), w.machine.globals[4]), std::tuple(1000, 2000, 250));
    // 102 gives the column's footprint as 4, 2, 4; on the flipped column, 295 gives it with x and
    // y exchanged.
    for (const auto& [number, id, x, y] : {std::tuple<std::uint16_t, std::uint16_t, int, int>{102, column, 4, 2},
                                           {295, flipped, 2, 4}}) {
        w.call_raw(number, Args{}.ptr(uc_pointer::immediate(id)).ptr(uc_pointer::global(10)).ptr(uc_pointer::global(12)).ptr(
                               uc_pointer::global(14)));
        EXPECT_EQ(std::tuple(w.global_word(10), w.global_word(12), w.global_word(14)), std::tuple(x, y, 4)) << number;
    }
    w.machine.globals[20] = 0xAA;
    // The marker byte at globals 20 proves a missing item writes nothing.
    EXPECT_EQ(w.call_raw(94, Args{}.ptr(uc_pointer::immediate(999)).ptr(uc_pointer::global(20))), 0u);
    EXPECT_EQ(w.machine.globals[20], 0xAA) << "nothing written for a missing item";
}

TEST(ItemGeometryIntrinsics, PairTests) {
    struct Case {
        const char* name;
        std::uint16_t number;
        std::uint16_t a_shape;
        WorldPosition a;
        std::uint16_t a_flags;
        std::uint16_t b_shape;
        WorldPosition b;
        std::uint32_t expected;
        std::uint16_t b_flags = 0;
    };
    constexpr std::uint16_t none = 0;
    // 70 and 294 need a's base at b's top (box at z 8 plus 8 = 16) with overlapping footprints.
    // One unit higher fails, and a contained a fails. 165 needs a real overlap, so touching in z
    // is not enough. 43 needs a within b's top, and 90 tests the middle of a's base against b's
    // top.
    const Case cases[] = {
        {"crate on a box", 70, geometry_shape::crate, {1000, 1000, 16}, none, geometry_shape::box, {1010, 1010, 8}, 1},
        {"crate on a box, another number",
         294,
         geometry_shape::crate,
         {1000, 1000, 16},
         none,
         geometry_shape::box,
         {1010, 1010, 8},
         1},
        {"crate beside a box",
         70,
         geometry_shape::crate,
         {1000, 1000, 16},
         none,
         geometry_shape::box,
         {1032, 1000, 8},
         0},
        {"crate above a box",
         70,
         geometry_shape::crate,
         {1000, 1000, 17},
         none,
         geometry_shape::box,
         {1010, 1010, 8},
         0},
        {"contained crate",
         70,
         geometry_shape::crate,
         {1000, 1000, 16},
         item_flag::contained,
         geometry_shape::box,
         {1010, 1010, 8},
         0},
        {"overlap", 165, geometry_shape::crate, {1000, 1000, 10}, none, geometry_shape::box, {1010, 1010, 8}, 1},
        {"touching in z", 165, geometry_shape::crate, {1000, 1000, 16}, none, geometry_shape::box, {1010, 1010, 8}, 0},
        {"x and y wrap in 16 bits",
         165,
         geometry_shape::crate,
         {5, 1000, 8},
         none,
         geometry_shape::box,
         {10, 1000, 8},
         0},
        {"the same away from 0",
         165,
         geometry_shape::crate,
         {1005, 1000, 8},
         none,
         geometry_shape::box,
         {1010, 1000, 8},
         1},
        {"within the other's top",
         43,
         geometry_shape::box,
         {1000, 1000, 8},
         none,
         geometry_shape::board,
         {1010, 1000, 0},
         1},
        {"sticking out of its top",
         43,
         geometry_shape::crate,
         {1020, 1000, 8},
         none,
         geometry_shape::board,
         {1010, 1000, 0},
         0},
        {"on a board's end", 70, geometry_shape::box, {1000, 1000, 8}, none, geometry_shape::board, {1060, 1000, 0}, 1},
        {"a flipped board turns its box",
         70,
         geometry_shape::box,
         {1000, 1000, 8},
         none,
         geometry_shape::board,
         {1060, 1000, 0},
         0,
         item_flag::flipped},
        {"middle of the base on top",
         90,
         geometry_shape::box,
         {1000, 1000, 8},
         none,
         geometry_shape::board,
         {1040, 1000, 0},
         1},
        {"middle of the base off the top",
         90,
         geometry_shape::box,
         {1000, 1000, 8},
         none,
         geometry_shape::board,
         {1080, 1000, 0},
         0},
        {"middle test ignores containment",
         90,
         geometry_shape::box,
         {1000, 1000, 8},
         item_flag::contained,
         geometry_shape::board,
         {1020, 1000, 0},
         1},
        {"middle test takes the shape unflipped",
         90,
         geometry_shape::board,
         {1000, 1000, 16},
         item_flag::flipped,
         geometry_shape::crate,
         {990, 1000, 0},
         1},
    };
    for (const Case& c : cases) {
        GeometryWorld w;
        // Items made by their fields, so that contained items keep a position.
        w.insert(300, c.a_shape, c.a, c.a_flags);
        w.insert(301, c.b_shape, c.b, c.b_flags);
        EXPECT_EQ(w.call(c.number, 300, {301}), c.expected) << c.name;
        // Each case gives 0 when the other item, 999, does not exist.
        EXPECT_EQ(w.call(c.number, 300, {999}), 0u) << c.name << ": other item missing";
    }
}

// 13 and 291 give one of 16 directions in steps of 2: north 0, east 4, south 8, west 12, and 16
// for the same spot. 200 gives (dir8 + 4) mod 8 in every case, e.g. 6 becomes 2 and 16 becomes 4.
TEST(ItemGeometryIntrinsics, Directions) {
    GeometryWorld w;
    const std::uint16_t from = w.place(geometry_shape::box, 1000, 1000);
    struct Case {
        std::int32_t dx, dy;
        std::uint32_t dir8, turned;
    };
    const Case cases[] = {{0, -100, 0, 4},   {100, -100, 2, 6}, {100, 0, 4, 0},  {100, 100, 6, 2},  {0, 100, 8, 4},
                          {-100, 100, 10, 6}, {-100, 0, 12, 0}, {-100, -100, 14, 2}, {0, 0, 16, 4}};
    for (const Case& c : cases) {
        const std::uint16_t to = w.place(geometry_shape::box, 1000 + c.dx, 1000 + c.dy);
        EXPECT_EQ(w.call(13, from, {to}), c.dir8) << c.dx << "," << c.dy;
        EXPECT_EQ(w.call(200, from, {to}), c.turned) << c.dx << "," << c.dy;
        EXPECT_EQ(w.call(291, from, {static_cast<std::uint16_t>(1000 + c.dx), static_cast<std::uint16_t>(1000 + c.dy)}), c.dir8);
    }
    // A missing item is taken as 0, 0, which lies north-west of 1000, 1000, giving 14.
    EXPECT_EQ(w.call(13, from, {999}), 14u) << "toward 0, 0 when the other item is missing";
    EXPECT_EQ(w.call_words(55, {1000, 1000, 1100, 1000}), 4u);
    EXPECT_EQ(w.call_words(55, {1000, 1000, 1000, 1000}), 16u);
    // East, limited to 8 .. 12 of 16 directions: 4 lies nearer to 8 going round.
    EXPECT_EQ(w.call_words(39, {1000, 1000, 1100, 1000, 16, 8, 12}), 8u);
    EXPECT_EQ(w.call_words(39, {1000, 1000, 1100, 1000, 16, 0, 15}), 4u);
}

// 188 asks whether a shape fits at x, y, z beside a crate at z 16, under the FitRule the world was
// built with. At z 64 the crate is clear of the crate; at z 16 it clashes. Flat shapes clash as 1
// high, but have no height under solid_flat. Under ghost_only or absent nothing solid masks the
// place.
TEST(ItemGeometryIntrinsics, ShapeFitsByTheRulesOfShape794) {
    struct Case {
        const char* name;
        FitRule rule;
        std::uint16_t shape;
        std::int32_t z;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"free place", FitRule::solid, geometry_shape::crate, 64, 1},
        {"into a crate", FitRule::solid, geometry_shape::crate, 16, 0},
        {"flat shapes are 1 high", FitRule::solid, geometry_shape::flat, 16, 0},
        {"flat shapes have no height with flag 0x1", FitRule::solid_flat, geometry_shape::flat, 16, 1},
        {"tall shapes keep their height with flag 0x1", FitRule::solid_flat, geometry_shape::crate, 16, 0},
        {"the mask is shape 794's", FitRule::ghost_only, geometry_shape::crate, 16, 1},
        {"a short table masks nothing solid", FitRule::absent, geometry_shape::crate, 16, 1},
    };
    for (const Case& c : cases) {
        GeometryWorld w(c.rule);
        w.place(geometry_shape::crate, base, base, 16);
        EXPECT_EQ(w.call_words(188, {c.shape, static_cast<std::uint16_t>(base),
                                     static_cast<std::uint16_t>(base), static_cast<std::uint16_t>(c.z)}),
                  c.expected)
            << c.name;
    }
}

TEST(ItemGeometryIntrinsics, ShapeStandsAt) {
    GeometryWorld w;
    w.place(geometry_shape::crate, base, base, 0);
    // 50 takes a shape and a pointer to a 5-byte position record in globals.
    const auto stands = [&w](std::uint16_t shape, WorldPosition p) {
        return w.call_raw(50, Args{}.ptr(0).word(shape).ptr(w.position_at(0, p)));
    };
    // The crate at z 0 blocks its own spot, while z 16, on its top, stands. Shape 2048 gives 0
    // even there.
    EXPECT_EQ(stands(geometry_shape::crate, {base, base, 0}), 0u);
    EXPECT_EQ(stands(geometry_shape::crate, {base, base, 16}), 1u);
    EXPECT_EQ(stands(2048, {base, base, 16}), 0u);
    EXPECT_EQ(w.call_raw(50, Args{}.ptr(0).word(geometry_shape::crate).ptr(uc_pointer::stack(0x4321, 0))), 0u)
        << "an unreadable record is 0, 0, 0, where no box fits";
}

// 7 gives 0 while no frame_box is set. Sweep 68 with class 0 returns a step count, but camera
// class 1 returns 0 until a large frame_box puts the items on screen.
TEST(ItemGeometryIntrinsics, OnScreenAndTheCameraClasses) {
    GeometryWorld w;
    const std::uint16_t a = w.place(geometry_shape::crate, base, base);
    const std::uint16_t b = w.place(geometry_shape::crate, base + 64, base);
    const auto sweep = [&](std::uint16_t cls) { return w.call_raw(68, Args{}.ptr(uc_pointer::immediate(a)).word(b), cls); };
    EXPECT_EQ(w.call(7, a), 0u) << "without a frame box nothing is on screen";
    const std::uint32_t steps = sweep(0);
    EXPECT_GT(steps, 0u);
    EXPECT_EQ(sweep(1), 0u) << "camera classes do not sweep to items off the screen";
    w.world.frame_box = [](std::uint16_t, std::uint16_t) { return FrameBox{1 << 20, 1 << 20, 1 << 19, 1 << 19}; };
    EXPECT_EQ(w.call(7, a), 1u);
    EXPECT_EQ(sweep(1), steps);
    EXPECT_EQ(w.call_raw(68, Args{}.ptr(uc_pointer::immediate(999)).word(b)), 0u);

    // 140 sets in_view again even though no class runs for the item.
    w.world.find_item(a)->flags &= static_cast<std::uint16_t>(~item_flag::in_view);
    EXPECT_EQ(w.call(140, a), 0u) << "no class runs for the item";
    EXPECT_TRUE(w.world.find_item(a)->has(item_flag::in_view));
}

TEST(ItemMovementIntrinsics, CreateAndRemove) {
    GeometryWorld w;
    w.place(geometry_shape::crate, base, base, 0);
    const UCPointer out = w.word_at(0, 0xBEEF);

    // 25 reports failure for shape 2048 and for a box blocked by the crate. 93, which takes its
    // position as a record, fails the same way. Failures leave the out word at 0xBEEF.
    EXPECT_EQ(w.call_raw(25, Args{}.ptr(out).words({2048, 0, base + 100, base, 0})), 0u);
    EXPECT_EQ(w.call_raw(25, Args{}.ptr(out).words({geometry_shape::box, 0, base, base, 0})), 0u) << "blocked";
    EXPECT_EQ(w.call_raw(93, Args{}.ptr(out).words({geometry_shape::box, 0}).ptr(w.position_at(10, {base, base, 0}))),
              0u);
    EXPECT_EQ(w.global_word(0), 0xBEEF) << "nothing written on failure";

    // On success the new item's id is written through out, at the given position and frame.
    EXPECT_EQ(w.call_raw(25, Args{}.ptr(out).words({geometry_shape::box, 3, base + 100, base, 8})), 1u);
    const std::uint16_t made = w.global_word(0);
    EXPECT_EQ(w.at(made), (WorldPosition{base + 100, base, 8}));
    EXPECT_EQ(w.world.find_item(made)->frame, 3);
    EXPECT_EQ(
        w.call_raw(93, Args{}.ptr(out).words({geometry_shape::box, 0}).ptr(w.position_at(10, {base + 200, base, 0}))),
        1u);
    EXPECT_EQ(w.at(w.global_word(0)), (WorldPosition{base + 200, base, 0}));

    // 35 gives the top of the held stack, 0 when it is empty; 31 creates an item straight onto the
    // stack.
    EXPECT_EQ(w.call_words(35), 0u) << "empty held stack";
    EXPECT_EQ(w.call_raw(31, Args{}.ptr(out).words({geometry_shape::crate, 2})), 1u);
    const std::uint16_t held = w.global_word(0);
    EXPECT_EQ(w.call_words(35), held);

    // 10 destroys the item.
    EXPECT_EQ(w.call_raw(10, Args{}.ptr(uc_pointer::immediate(made))), 0u);
    EXPECT_EQ(w.world.find_item(made), nullptr);
}

TEST(ItemMovementIntrinsics, HeldStack) {
    GeometryWorld w;
    const std::uint16_t item = w.place(geometry_shape::box, base, base);
    const std::uint16_t chest = w.place(geometry_shape::chest, base + 200, base);
    // 34 takes an item onto the held stack, and 32 places it. Only the low byte of 0x108 becomes
    // z, giving 8, just as 0x120 gives 32 for 108.
    w.call_raw(34, Args{}.ptr(uc_pointer::immediate(item)));
    EXPECT_EQ(w.call_words(35), item);
    w.call_raw(32, Args{}.ptr(0).words({base + 50, base + 60, 0x108}));
    EXPECT_EQ(w.at(item), (WorldPosition{base + 50, base + 60, 8}));
    w.call_raw(34, Args{}.ptr(uc_pointer::immediate(item)));
    // Both 237 and 236 move the held item into the chest, with the later item following the
    // earlier one in contents.
    w.call_raw(237, Args{}.ptr(0).word(chest));
    EXPECT_EQ(w.world.find_item(chest)->contents, std::vector<std::uint16_t>{item});
    const std::uint16_t second = w.place(geometry_shape::box, base, base);
    w.call_raw(34, Args{}.ptr(uc_pointer::immediate(second)));
    w.call_raw(236, Args{}.ptr(0).word(chest));
    EXPECT_EQ(w.world.find_item(chest)->contents, (std::vector<std::uint16_t>{item, second}));
    const std::uint16_t third = w.place(geometry_shape::box, base, base);
    w.call_raw(34, Args{}.ptr(uc_pointer::immediate(third)));
    // 51 clears the held stack without destroying the item, since 108 can still move it
    // afterwards.
    w.call_words(51);
    EXPECT_EQ(w.call_words(35), 0u);
    w.call_raw(108, Args{}.ptr(uc_pointer::immediate(third)).words({base + 300, base + 10, 0x120}));
    EXPECT_EQ(w.at(third), (WorldPosition{base + 300, base + 10, 32}));
}

TEST(ItemMovementIntrinsics, SweepMove) {
    struct Case {
        const char* name;
        std::int32_t target_x;
        std::uint16_t options;
        std::uint32_t ok;
        std::int32_t end_x;
        bool released;
    };
    // The wall's near face is at base + 100 - 15; the box is 32 wide and ends at its x.
    const Case cases[] = {
        {"refused whole move stays", base + 150, 1, 0, base, false},
        {"partial move to the wall", base + 150, 0, 0, base + 84, true},
        {"free path", base + 40, 1, 1, base + 40, true},
    };
    // Option 1 refuses a partial move, so the box stays where it was. Option 0 stops the box at
    // the wall, at base + 84. A box on top gets a process whenever the box actually moved.
    for (const Case& c : cases) {
        GeometryWorld w;
        w.place(geometry_shape::wall, base + 100, base + 128, 0);
        const std::uint16_t box = w.place(geometry_shape::box, base, base, 0);
        const std::uint16_t rider = w.place(geometry_shape::box, base, base, 8);
        const UCPointer target = w.position_at(0, {c.target_x, base, 0});
        EXPECT_EQ(w.call_raw(49, Args{}.ptr(uc_pointer::immediate(box)).ptr(target).word(c.options)), c.ok) << c.name;
        EXPECT_EQ(w.at(box), (WorldPosition{c.end_x, base, 0})) << c.name;
        EXPECT_EQ(w.kernel.count_processes(rider, process_type::any) > 0, c.released) << c.name;
    }
}

TEST(ItemMovementIntrinsics, GravityAndThrows) {
    GeometryWorld w;
    const std::uint16_t box = w.place(geometry_shape::box, base, base, 40);
    // 40 returns the pid of the gravity process it starts for the item; 285 gives 0 for a missing
    // item.
    const std::uint32_t pid = w.call_raw(40, Args{}.ptr(uc_pointer::immediate(box)).words({2, 0, 5, 1}));
    EXPECT_NE(pid, 0u);
    EXPECT_EQ(w.kernel.find_process(box, process_type::gravity), w.kernel.get_process(static_cast<std::uint16_t>(pid)));
    EXPECT_EQ(w.call_raw(285, Args{}.ptr(uc_pointer::immediate(999)).words({2, 0, 5, 1})), 0u);

    const std::uint16_t loose = w.place(geometry_shape::box, base + 200, base, 40);
    // 64 starts a gravity process for the item, and so does 139, which throws the item toward a
    // position record.
    w.call_raw(64, Args{}.ptr(uc_pointer::immediate(loose)));
    EXPECT_NE(w.kernel.find_process(loose, process_type::gravity), nullptr);

    const std::uint16_t thrown = w.place(geometry_shape::box, base - 200, base, 0);
    w.call_raw(139, Args{}.ptr(uc_pointer::immediate(thrown)).ptr(w.position_at(0, {base - 100, base, 0})).words({4, 1}));
    EXPECT_NE(w.kernel.find_process(thrown, process_type::gravity), nullptr);
}

}  // namespace
}  // namespace halvrost
