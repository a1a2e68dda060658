/*
 * Checks sweep_item, which moves a shape's box from a start toward an end through the items of a
 * world's fast area. It returns where the box stopped, the blocking item and axes, each item met,
 * and any support step found under the end. A table of cases builds a fresh world for each case,
 * places items whose ids count up from first_id, and compares every result field. Further tests
 * cover shape boxes and collision words, flipped movers, the collision mask, support seeking and
 * extreme coordinates. They also cover sweep_item_step and sweep_item_to, which take the moving
 * shape from a placed item and may climb a low ledge.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "collision_fixture.h"
#include "world/physics/shape_box.h"
#include "world/physics/sweep.h"

namespace halvrost::testing {
namespace {

using box_shape::crate, box_shape::field, box_shape::ledge, box_shape::pillar, box_shape::sheet, box_shape::spirit,
    box_shape::tile, box_shape::unknown, box_shape::wall;

constexpr std::uint16_t first_id = 256;  // ids of a fresh world's items, in placing order
constexpr std::int32_t sx = base + 100;  // where most sweeps start
constexpr std::int32_t sy = base + 100;

// An item to place before a sweep; flags can carry item_flag::flipped, which trades the item's x
// and y extent.
struct Placed {
    std::uint16_t shape;
    std::int32_t x, y, z;
    std::uint16_t flags = 0;
};

// One sweep: the items to place, the moving shape, start, end and sweep flags, followed by the
// expected result. Each hit gives the item, the x, y and z offsets from the start at which it was
// met, and 1 if it blocks; a support appears with zero offsets and 0. camera centres the fast
// area, and target names an item whose meeting sets target_first and target_blocked.
struct SweepCase {
    std::string name;
    std::vector<Placed> items = {};
    std::uint16_t shape;
    WorldPosition start, end;
    std::uint8_t flags;
    std::uint8_t ok;
    WorldPosition at;
    std::uint16_t blocker = 0;
    std::uint16_t axes = 0;
    std::uint8_t outside = 0;
    std::vector<SweepHit> hits = {};
    std::int32_t step = 0;
    std::uint8_t supported = 0;
    std::int32_t camera = base;
    std::uint16_t target = 0;
    std::uint8_t target_first = 0, target_blocked = 0;
};

// level skips the test under the end; with flags 0 an item right under the end fails the sweep,
// seek accepts it as support, and window also finds a support a few units below.
constexpr std::uint8_t level = SweepFlags::no_support_test;
constexpr std::uint8_t seek = SweepFlags::seek_support;
constexpr std::uint8_t window = SweepFlags::step_window;

const std::vector<SweepCase>& sweep_cases() {
    // A sweep that would touch a face stops one unit short, so a face 40 ahead gives 39. The other
    // components are scaled by the same fraction and truncated toward zero: 50 × 39 / 200 = 9, and
    // −9 when falling.
    static const std::vector<SweepCase> cases = {
        {.name = "stops one unit short of a face 40 ahead",
         .items = {{crate, sx + 71, sy, 0}},
         .shape = crate, .start = {sx, sy, 0}, .end = {sx + 200, sy, 0}, .flags = level,
         .ok = 0, .at = {sx + 39, sy, 0}, .blocker = first_id, .axes = sweep_axis::x,
         .hits = {{first_id, 39, 0, 0, 1}}},
        {.name = "the other components are scaled and truncated",
         .items = {{crate, sx + 71, sy, 0}},
         .shape = crate, .start = {sx, sy, 0}, .end = {sx + 200, sy + 50, 0}, .flags = level,
         .ok = 0, .at = {sx + 39, sy + 9, 0}, .blocker = first_id, .axes = sweep_axis::x,
         .hits = {{first_id, 39, 9, 0, 1}}},
        {.name = "a falling face truncates toward zero",
         .items = {{crate, sx - 71, sy, 0}},
         .shape = crate, .start = {sx, sy, 0}, .end = {sx - 200, sy - 50, 0}, .flags = level,
         .ok = 0, .at = {sx - 39, sy - 9, 0}, .blocker = first_id, .axes = sweep_axis::x,
         .hits = {{first_id, -39, -9, 0, 1}}},
        // Entering exactly at an edge, both faces fit: x comes before y, and rising before falling.
        {.name = "an edge entry takes the x face before the y face",
         .items = {{crate, sx + 71, sy + 71, 0}},
         .shape = crate, .start = {sx, sy, 0}, .end = {sx + 200, sy + 200, 0}, .flags = level,
         .ok = 0, .at = {sx + 39, sy + 39, 0}, .blocker = first_id, .axes = sweep_axis::x,
         .hits = {{first_id, 39, 39, 0, 1}}},
        {.name = "an edge entry takes the rising x face before the falling z face",
         .items = {{crate, sx + 71, sy, 0}},
         .shape = crate, .start = {sx, sy, 55}, .end = {sx + 40, sy, 15}, .flags = level,
         .ok = 0, .at = {sx + 39, sy, 16}, .blocker = first_id, .axes = sweep_axis::x,
         .hits = {{first_id, 39, 0, -39, 1}}},
        {.name = "an item overlapping the start is passed through",
         .items = {{crate, sx + 10, sy, 0}},
         .shape = crate, .start = {sx, sy, 0}, .end = {sx + 200, sy, 0}, .flags = level,
         .ok = 1, .at = {sx + 200, sy, 0}},
        {.name = "of two blockers at one distance the earlier cell row stays",
         .items = {{crate, sx + 71, base + 10, 0}, {crate, sx + 71, base - 5, 0}},
         .shape = crate, .start = {sx, base + 10, 0}, .end = {sx + 200, base + 10, 0}, .flags = level,
         .ok = 0, .at = {sx + 39, base + 10, 0}, .blocker = first_id + 1, .axes = sweep_axis::x,
         .hits = {{first_id + 1, 39, 0, 0, 1}, {first_id, 39, 0, 0, 1}}},
        {.name = "a nearer blocker found later replaces the target",
         .items = {{crate, sx + 71, base - 5, 0}, {crate, sx + 51, base + 10, 0}},
         .shape = crate, .start = {sx, base + 10, 0}, .end = {sx + 200, base + 10, 0}, .flags = level,
         .ok = 0, .at = {sx + 19, base + 10, 0}, .blocker = first_id + 1, .axes = sweep_axis::x,
         .hits = {{first_id, 39, 0, 0, 1}, {first_id + 1, 19, 0, 0, 1}},
         .target = first_id, .target_first = 0, .target_blocked = 1},
        {.name = "a target met first is marked",
         .items = {{crate, sx + 51, base - 5, 0}, {crate, sx + 71, base + 10, 0}},
         .shape = crate, .start = {sx, base + 10, 0}, .end = {sx + 200, base + 10, 0}, .flags = level,
         .ok = 0, .at = {sx + 19, base + 10, 0}, .blocker = first_id, .axes = sweep_axis::x,
         .hits = {{first_id, 19, 0, 0, 1}, {first_id + 1, 39, 0, 0, 1}},
         .target = first_id, .target_first = 1, .target_blocked = 1},
        {.name = "a class-0x20 item is a hit that does not block",
         .items = {{field, sx + 71, sy, 0}},
         .shape = crate, .start = {sx, sy, 0}, .end = {sx + 200, sy, 0}, .flags = level,
         .ok = 1, .at = {sx + 200, sy, 0}, .hits = {{first_id, 39, 0, 0, 0}}},
        {.name = "a class-0x20 mover reports the solid items it passes",
         .items = {{crate, sx + 71, sy, 0}, {field, sx + 131, sy, 0}},
         .shape = spirit, .start = {sx, sy, 0}, .end = {sx + 200, sy, 0}, .flags = level,
         .ok = 0, .at = {sx + 99, sy, 0}, .blocker = first_id + 1, .axes = sweep_axis::x,
         .hits = {{first_id + 1, 99, 0, 0, 1}, {first_id, 39, 0, 0, 0}}},
        {.name = "a start above z 250 gives the requested end and no hits",
         .items = {{crate, sx + 71, sy, 0}},
         .shape = crate, .start = {sx, sy, 251}, .end = {sx + 200, sy, 300}, .flags = level,
         .ok = 0, .at = {sx + 200, sy, 300}},
        {.name = "x below 0 is clamped to 0, the corner's cell found by division",
         .shape = crate, .start = {20, 300, 0}, .end = {-5, 300, 0}, .flags = level,
         .ok = 0, .at = {0, 300, 0}, .axes = sweep_axis::x, .outside = 1, .camera = 256},
        {.name = "z above 250 is clamped without outside",
         .shape = crate, .start = {sx, sy, 240}, .end = {sx, sy, 260}, .flags = level,
         .ok = 0, .at = {sx, sy, 250}, .axes = sweep_axis::z},
        {.name = "an end box outside the fast area leaves the box at the start",
         .items = {{crate, sx + 71, sy, 0}},
         .shape = crate, .start = {sx, sy, 0}, .end = {base + 4 * 512, sy, 0}, .flags = level,
         .ok = 0, .at = {sx, sy, 0}, .axes = sweep_axis::x | sweep_axis::y, .outside = 1},
        {.name = "a start box outside the fast area stays there",
         .shape = crate, .start = {base + 4 * 512, sy, 0}, .end = {sx, sy, 0}, .flags = level,
         .ok = 0, .at = {base + 4 * 512, sy, 0}},
        {.name = "a support 4 below is found in the step window",
         .items = {{ledge, sx + 20, sy, 0}},
         .shape = crate, .start = {sx, sy, 12}, .end = {sx + 10, sy, 12}, .flags = seek | window,
         .ok = 1, .at = {sx + 10, sy, 12}, .step = 4, .supported = 1},
        {.name = "a support 4 below is missed without the step window",
         .items = {{ledge, sx + 20, sy, 0}},
         .shape = crate, .start = {sx, sy, 12}, .end = {sx + 10, sy, 12}, .flags = seek,
         .ok = 0, .at = {sx + 10, sy, 12}},
        {.name = "a support right under the end is listed with zero offsets",
         .items = {{ledge, sx + 20, sy, 0}},
         .shape = crate, .start = {sx, sy, 8}, .end = {sx + 10, sy, 8}, .flags = seek,
         .ok = 1, .at = {sx + 10, sy, 8}, .hits = {{first_id, 0, 0, 0, 0}}, .supported = 1},
        {.name = "without seek_support an item under the end fails the sweep",
         .items = {{ledge, sx + 20, sy, 0}},
         .shape = crate, .start = {sx, sy, 8}, .end = {sx + 10, sy, 8}, .flags = 0,
         .ok = 0, .at = {sx + 10, sy, 8}},
        {.name = "a non-solid item under the end is no support",
         .items = {{field, sx + 20, sy, 0}},
         .shape = crate, .start = {sx, sy, 16}, .end = {sx + 10, sy, 16}, .flags = seek,
         .ok = 0, .at = {sx + 10, sy, 16}},
        {.name = "an item whose corner lies past the scan range is not seen",
         .items = {{pillar, sx + 55, sy + 300, 0}},
         .shape = crate, .start = {sx, sy, 0}, .end = {sx + 200, sy, 0}, .flags = level,
         .ok = 1, .at = {sx + 200, sy, 0}},
        {.name = "the same item with its corner in range blocks",
         .items = {{pillar, sx + 55, sy + 250, 0}},
         .shape = crate, .start = {sx, sy, 0}, .end = {sx + 200, sy, 0}, .flags = level,
         .ok = 0, .at = {sx + 39, sy, 0}, .blocker = first_id, .axes = sweep_axis::x,
         .hits = {{first_id, 39, 0, 0, 1}}},
        {.name = "a flipped item trades its x and y",
         .items = {{wall, sx + 100, sy, 0, item_flag::flipped}},
         .shape = crate, .start = {sx, sy, 0}, .end = {sx + 200, sy, 0}, .flags = level,
         .ok = 0, .at = {sx + 36, sy, 0}, .blocker = first_id, .axes = sweep_axis::x,
         .hits = {{first_id, 36, 0, 0, 1}}},
        {.name = "landing stops one unit above the top",
         .items = {{ledge, sx + 20, sy, 0}},
         .shape = crate, .start = {sx, sy, 100}, .end = {sx, sy, 0}, .flags = level,
         .ok = 0, .at = {sx, sy, 8}, .blocker = first_id, .axes = sweep_axis::z,
         .hits = {{first_id, 0, 0, -92, 1}}},
    };
    return cases;
}

TEST(Sweep, Cases) {
    // Each case gets its own world, so item ids start again at first_id.
    for (const SweepCase& c : sweep_cases()) {
        SCOPED_TRACE(c.name);
        World world(sample_shape_table());
        // Only the area around the camera is searched, and an end box outside it leaves the box at
        // its start; camera 256 moves the area near x 0 for the clamping case.
        world.update_fast_area(c.camera, c.camera);
        for (const Placed& p : c.items) place_item(world, p.shape, p.x, p.y, p.z, p.flags);
        // Mover 0 means the moving box is no placed item; mask 0 keeps the shape's own collision
        // class.
        const SweepResult r = sweep_item(world, c.shape, 0, c.start, c.end, c.flags, 0, c.target);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ((WorldPosition{r.x, r.y, r.z}), c.at);
        EXPECT_EQ(r.blocker, c.blocker);
        EXPECT_EQ(r.blocked_axes, c.axes);
        EXPECT_EQ(r.outside, c.outside);
        EXPECT_EQ(r.hits, c.hits);
        EXPECT_EQ(r.step, c.step);
        EXPECT_EQ(r.supported, c.supported);
        EXPECT_EQ(r.target_first, c.target_first);
        EXPECT_EQ(r.target_blocked, c.target_blocked);
    }
}

class SweepTest : public BoxWorldTest {};

// shape_box reads extents from a shape's info; the support word is 0x8000 plus the shape's class
// bits, 0x01 for the crate and 0x20 for the field.
TEST_F(SweepTest, ShapeBoxesAndCollisionWords) {
    const auto info = [&](std::uint16_t shape) { return world.shape_info(shape); };
    EXPECT_EQ(shape_box(info(tile)), (ShapeBox{64, 64, 0}));  // fixed and flat: no height
    EXPECT_EQ(shape_box(info(sheet)), (ShapeBox{32, 32, 1}));
    EXPECT_EQ(shape_box(info(unknown)), (ShapeBox{}));
    // With true the 16 × 64 wall sweeps as 64 × 16.
    EXPECT_EQ(swept_box(info(wall), true), (ShapeBox{64, 16, 32}));
    EXPECT_EQ(shape_support_flags(info(crate)), 0x8001);
    EXPECT_EQ(shape_support_flags(info(field)), 0x8020);
    EXPECT_EQ(shape_support_flags(info(unknown)), 0x8000);
}

TEST_F(SweepTest, AFlippedMoverTradesItsOwnXAndY) {
    // A 16 x 64 wall moving -x: flipped it reaches 64 units back and meets the crate sooner.
    const std::uint16_t mover = place(wall, sx, sy, 0, item_flag::flipped);
    place(crate, sx - 100, sy, 0);
    const SweepResult r = sweep_item(world, wall, mover, {sx, sy, 0}, {sx - 200, sy, 0}, level, 0, 0);
    // The flipped wall stops 36 short and the unflipped one 84; the difference 48 is 64 − 16, the
    // extent the flip adds along x. moved_x is the distance moved and delta_x the requested −200.
    EXPECT_EQ(r.x, sx - 36);
    EXPECT_EQ(r.moved_x, -36);
    EXPECT_EQ(r.delta_x, -200);
    // With mover 0 the placed wall only overlaps the start and is passed through, so only the
    // unflipped box is measured.
    EXPECT_EQ(sweep_item(world, wall, 0, {sx, sy, 0}, {sx - 200, sy, 0}, level, 0, 0).x, sx - 84);
}

TEST_F(SweepTest, AGivenMaskReplacesTheShapesClass) {
    place(field, sx + 71, sy, 0);
    // Mask 0x20 takes the place of the crate's class, so the field now blocks 39 ahead like a
    // crate.
    const SweepResult r = sweep_item(world, crate, 0, {sx, sy, 0}, {sx + 200, sy, 0}, level, 0x20, 0);
    EXPECT_EQ(r.blocker, first_id);
    EXPECT_EQ(r.x, sx + 39);
}

TEST_F(SweepTest, SupportsAreSoughtWhateverTheCollisionClass) {
    // With the field's class as mask the ledge neither blocks nor is reported, yet it supports.
    place(ledge, sx + 20, sy, 0);
    const SweepResult r = sweep_item(world, crate, 0, {sx, sy, 8}, {sx + 10, sy, 8}, seek, 0x20, 0);
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(r.supported, 1);
}

TEST_F(SweepTest, TheHighestSupportSetsTheStep) {
    // Found newest first: tops 4, 10 and 8 under an end at z 12. Each support narrows the window,
    // so the last one, 4 below the end, no longer counts.
    place(ledge, sx + 20, sy, 0);
    place(ledge, sx + 20, sy, 2);
    place(sheet, sx + 20, sy, 3);
    const SweepResult r = sweep_item(world, crate, 0, {sx, sy, 12}, {sx + 10, sy, 12}, seek | window, 0, 0);
    // End z 12 less the highest top, 10, gives step 2.
    EXPECT_EQ(r.step, 2);
    EXPECT_EQ(r.ok, 1);
}

TEST_F(SweepTest, ExtremeScriptCoordinatesStayInRange) {
    place(crate, sx + 71, sy, 0);
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    const std::int32_t small = std::numeric_limits<std::int32_t>::min();
    struct Extreme {
        WorldPosition from, to;
        std::uint8_t ok;
        WorldPosition at;
    };
    // In every case the expected result is exactly the start or the requested end.
    for (const Extreme& e : std::vector<Extreme>{
             {{sx, sy, small}, {big, big, big}, 0, {sx, sy, small}},
             {{small, small, 0}, {sx, sy, 0}, 0, {small, small, 0}},
             {{sx, sy, small}, {sx + 200, sy, 0}, 1, {sx + 200, sy, 0}},  // rises steeply past the crate
             {{sx, sy, 0}, {small, sy, small}, 0, {sx, sy, 0}}}) {
        const SweepResult r = sweep_item(world, crate, 0, e.from, e.to, level, 0, 0);
        EXPECT_EQ(r.ok, e.ok);
        EXPECT_EQ((WorldPosition{r.x, r.y, r.z}), e.at);
    }
}

// A ledge to place, the sweep flags, whether the step should succeed and the z at which it should
// end.
struct StepCase {
    std::string name;
    Placed ledge;
    std::uint8_t flags;
    std::uint8_t ok;
    std::int32_t end_z;
};

TEST(SweepStep, Climbing) {
    // With climb, ledges placed at z −1, 0 and 1 are climbed to an end z of 7, 8 and 9; at z 2 the
    // end would be 10, which is too high, and without climb the ledge at 0 blocks.
    const std::vector<StepCase> cases = {
        {"a ledge 8 high is climbed", {ledge, sx + 100, sy, 0}, seek | SweepFlags::climb, 1, 8},
        {"a ledge 9 high is climbed", {ledge, sx + 100, sy, 1}, seek | SweepFlags::climb, 1, 9},
        // Lifted by 8, the walker ends 1 above the top and settles by that step.
        {"a ledge 7 high is climbed onto its top", {ledge, sx + 100, sy, -1}, seek | SweepFlags::climb, 1, 7},
        {"a ledge 10 high is not", {ledge, sx + 100, sy, 2}, seek | SweepFlags::climb, 0, 0},
        {"without climb a ledge blocks", {ledge, sx + 100, sy, 0}, seek, 0, 0},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world(sample_shape_table());
        world.update_fast_area(base, base);
        place_item(world, c.ledge.shape, c.ledge.x, c.ledge.y, c.ledge.z);
        // The ledge is placed first and the crate mover second, in a fresh world for each case.
        const std::uint16_t mover = place_item(world, crate, sx, sy, 0);
        // The end lies well inside the ledge's top.
        const SweepResult r = sweep_item_step(world, mover, {sx, sy, 0}, {sx + 60, sy, 0}, c.flags, 0);
        EXPECT_EQ(r.ok, c.ok);
        if (c.ok) {
            EXPECT_EQ((WorldPosition{r.x, r.y, r.z}), (WorldPosition{sx + 60, sy, c.end_z}));
        }
    }
}

TEST_F(SweepTest, ALevelStepSettlesOntoASupportBelow) {
    place(ledge, sx + 100, sy, 0);
    const std::uint16_t mover = place(crate, sx, sy, 12);
    // A level step with seek from z 12 drops onto the ledge and ends at z 8; sweep_item_to,
    // starting from the mover's placed position at z 12, gives the same.
    const SweepResult r = sweep_item_step(world, mover, {sx, sy, 12}, {sx + 60, sy, 12}, seek, 0);
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(r.z, 8);
    EXPECT_EQ(sweep_item_to(world, mover, {sx + 60, sy, 12}, seek).z, 8);
}

TEST_F(SweepTest, ClimbingStopsWhenTheTargetBlocksFirst) {
    const std::uint16_t step = place(ledge, sx + 100, sy, 0);
    const std::uint16_t mover = place(crate, sx, sy, 0);
    // The ledge is the target, so meeting it first ends the step at its face instead of climbing
    // onto it.
    const SweepResult r =
        sweep_item_step(world, mover, {sx, sy, 0}, {sx + 60, sy, 0}, seek | SweepFlags::climb, step);
    EXPECT_EQ(r.ok, 0);
    EXPECT_EQ(r.target_first, 1);
    EXPECT_EQ(r.x, sx + 36);  // stopped at the ledge's face, not lifted onto it
}

TEST_F(SweepTest, AMissingMoverGivesAnEmptyResult) {
    // 4000 names no placed item, so both calls give an all-zero result with no hits.
    const SweepResult r = sweep_item_to(world, 4000, {sx, sy, 0}, level);
    EXPECT_EQ(r.ok, 0);
    EXPECT_EQ(r.x, 0);
    EXPECT_TRUE(r.hits.empty());
    EXPECT_EQ(sweep_item_step(world, 4000, {sx, sy, 0}, {sx, sy, 9}, level, 0).z, 0);
}

}  // namespace
}  // namespace halvrost::testing
