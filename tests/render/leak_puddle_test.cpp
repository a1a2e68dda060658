// Puddles: the eviction order at the cap, the field and its leak grid, and the flood fill that
// keeps oil on the floors of its level and out of walls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <tuple>

#include "leak_fixture.h"
#include "render/effects/leak_puddle.h"
#include "render/effects/solid_index.h"

namespace halvrost::testing {
namespace {

using Puddle = BarrelLeaks::Puddle;

// Whether any point of the leak grid passing `where` is wet.
bool any_wet(const Puddle& p, const std::function<bool(double, double)>& where) {
    // Grid points lie 4 units apart from the field frame's origin, and the field is stored row by
    // row; a point counts as wet once its value reaches 1.0.
    const leak::GridFrame& g = p.field_frame;
    for (std::int32_t row = 0; row < g.height; ++row)
        for (std::int32_t col = 0; col < g.width; ++col) {
            const double x = g.x + 4 * col, y = g.y + 4 * row;
            if (where(x, y) && p.field[static_cast<std::size_t>(row * g.width + col)] >= 1.0f) return true;
        }
    return false;
}

// Edges are inclusive on all four sides.
bool inside(double x, double y, double x0, double y0, double x1, double y1) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// Fills the list to max_puddles, then adds one more, which must push one out. `evicted` counts
// positions from 1: with 6, indexes 0 to 4 keep ids first to first + 4, and index 5 holds first +
// 6, so the sixth puddle went.
TEST_F(LeakTest, EvictsBurntOutThenUnburntThenOldest) {
    struct Case {
        const char* name;
        std::function<void(Puddle&, std::size_t)> mark;  // the state of the puddle at an index
        std::uint32_t evicted;                           // id of the puddle that goes
    };
    const Case cases[] = {
        {"first burnt out",
         [](Puddle& p, std::size_t i) {
             // A burnt-out puddle is also marked not burning, so the first case picks index 5 for
             // being burnt out, ahead of any rule about burning.
             p.burnt_out = i == 5 || i == 9;
             p.burning = !p.burnt_out;
         },
         6},
        {"first not burning", [](Puddle& p, std::size_t i) { p.burning = i != 7 && i != 8; }, 8},
        {"all burning", [](Puddle& p, std::size_t) { p.burning = true; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BarrelLeaks fresh;
        for (std::size_t i = 0; i < BarrelLeaks::max_puddles; ++i) c.mark(fresh.new_puddle(0), i);
        // Ids are taken relative to the first puddle, so the checks hold whatever number the id
        // counter starts from.
        const std::uint32_t first_id = fresh.puddles().front().id;
        const Puddle& added = fresh.new_puddle(3);
        EXPECT_EQ(added.level, 3);
        ASSERT_EQ(fresh.puddles().size(), BarrelLeaks::max_puddles);
        // The last index holds the new puddle and is left out; every earlier one is checked
        // against its shifted id.
        for (std::size_t i = 0; i + 1 < fresh.puddles().size(); ++i) {
            const std::uint32_t expected = first_id + static_cast<std::uint32_t>(i) + (i + 1 >= c.evicted ? 1 : 0);
            ASSERT_EQ(fresh.puddles()[i].id, expected) << "index " << i;
        }
    }
}

// A root of radius 0 and its children give empty bounds, so rasterise makes no field, leaves the
// puddle clean and sampling at the root reads 0.
TEST_F(LeakTest, NodesOfRadiusZeroMakeNoGridAndNoOil) {
    Puddle& p = puddle_at(0, 1200, 1200, 0);
    leak::add_children(p, 0, 3, 0, 1, 7);
    leak::place_children(p);
    EXPECT_TRUE(leak::node_bounds(p).empty());
    leak::rasterise(world, p, 5);
    EXPECT_TRUE(p.field.empty());
    EXPECT_FALSE(p.dirty);
    EXPECT_DOUBLE_EQ(leak::sample(p, 1200, 1200), 0.0);
}

TEST_F(LeakTest, ChildrenFollowTheirParent) {
    Puddle& p = puddle_at(0, 1200, 1100, 20);
    leak::add_children(p, 0, 4, 0.5, 1.7, 99);
    leak::place_children(p);
    ASSERT_EQ(p.nodes.size(), 5u);
    for (std::size_t i = 1; i < p.nodes.size(); ++i) {
        const BarrelLeaks::PuddleNode& n = p.nodes[i];
        EXPECT_EQ(n.parent, 0);
        EXPECT_GE(n.radius_factor, 0.28);
        EXPECT_LE(n.radius_factor, 0.55);
        EXPECT_DOUBLE_EQ(n.radius, 20 * n.radius_factor);
        EXPECT_DOUBLE_EQ(n.x, 1200 + 20 * n.offset_x);
        const double f = std::hypot(n.offset_x, n.offset_y);
        EXPECT_GE(f, 0.7 - 1e-9);
        EXPECT_LE(f, 1.25 + 1e-9);
    }
}

// The puddle centred at (1150, 1184) with radius 80 reaches past the crate on both sides, so oil
// must flow round the box and leave its inside dry.
TEST_F(LeakTest, OilStopsAtACrateOfItsFloor) {
    // A crate whose box covers x and y 1168 .. 1200, in the middle of the oil.
    put({.id = 500, .shape = sample::collision_shape::crate, .x = 1200, .y = 1200});
    Puddle& p = puddle_at(0, 1150, 1184, 80);
    leak::rasterise(world, p, 1);
    // y > 0 holds everywhere on this floor, so only x < 1160 selects the points.
    EXPECT_TRUE(any_wet(p, [](double x, double y) { return x < 1160 && y > 0; }));
    EXPECT_TRUE(any_wet(p, [](double x, double) { return x > 1204; }));  // the fill goes round it
    EXPECT_FALSE(any_wet(p, [](double x, double y) { return inside(x, y, 1168, 1168, 1200, 1200); }));
    EXPECT_FALSE(p.bounds.empty());
}

// The ledge tops cover 1200 .. 1328 in x and y at height 8; the level-8 puddle reaches x 1180,
// past the left edge, but oil must stay on top, with half a unit allowed at the edges.
TEST_F(LeakTest, OilStopsAtTheEdgeOfARaisedFloor) {
    // Ledges (64 x 64 x 8) make a floor at height 8 over x and y 1200 .. 1328.
    for (const auto& [id, x, y] :
         {std::tuple{501, 1264, 1264}, {502, 1328, 1264}, {503, 1264, 1328}, {504, 1328, 1328}})
        put({.id = static_cast<std::uint16_t>(id), .shape = sample::collision_shape::ledge, .x = x, .y = y});
    Puddle& p = puddle_at(8, 1230, 1264, 50);
    leak::rasterise(world, p, 1);
    EXPECT_TRUE(any_wet(p, [](double x, double y) { return inside(x, y, 1200, 1200, 1328, 1328); }));
    EXPECT_FALSE(any_wet(p, [](double x, double y) { return !inside(x, y, 1199.5, 1199.5, 1328.5, 1328.5); }));
}

// The pillar spans x 1184 .. 1200. The second node is either on the near side (1100) or behind the
// pillar (1250); in both cases oil must stay left of 1184.
TEST_F(LeakTest, NodeBehindAWallDoesNotSeedTheFarSide) {
    // A pillar (16 x 496 x 32) along y: x from 1184 to 1200, the whole floor long.
    put({.id = 505, .shape = sample::collision_shape::pillar, .x = 1200, .y = 1496});
    for (const bool behind : {false, true}) {
        SCOPED_TRACE(behind);
        Puddle& p = puddle_at(0, 1140, 1250, 30);
        p.nodes.push_back({.x = behind ? 1250.0 : 1100.0, .y = 1250, .radius = 30});
        leak::rasterise(world, p, 1);
        EXPECT_TRUE(any_wet(p, [](double x, double) { return x < 1184; }));
        EXPECT_FALSE(any_wet(p, [](double x, double) { return x >= 1184; }));
        // Without the wall the far node's oil appears.
        Puddle open = p;
        world.destroy_item(505);
        leak::rasterise(world, open, 1);
        EXPECT_EQ(any_wet(open, [](double x, double) { return x > 1200; }), behind);
        // The pillar goes back so the next pass, and its new puddle, meet the same wall.
        put({.id = 505, .shape = sample::collision_shape::pillar, .x = 1200, .y = 1496});
    }
}

// note_barrel at tick 10 starts a pool whose root begins at a quarter of its target radius; by
// tick 22 grow_pools has brought it to full size and dropped the entry.
TEST_F(LeakTest, PoolGrowthOfAnEvictedPuddleIsDropped) {
    put_barrel(300, 1200, 1200);
    leaks.note_barrel(world, 300, 10);
    ASSERT_EQ(leaks.pool_growth().size(), 1u);
    const double target = leaks.pool_growth()[0].target_radius;
    const BarrelLeaks::PuddleNode& root = leaks.puddles()[0].nodes[0];
    EXPECT_DOUBLE_EQ(root.radius, 0.25 * target);
    leaks.grow_pools(world, 22);
    EXPECT_TRUE(leaks.pool_growth().empty());
    EXPECT_DOUBLE_EQ(leaks.puddles()[0].nodes[0].radius, target);

    leaks.note_barrel(world, 300, 30);  // a second burst, then its pool goes
    ASSERT_EQ(leaks.pool_growth().size(), 1u);
    // Filling the cap with burning puddles pushes out the oldest ones, the barrel's puddle among
    // them, so grow_pools must drop the pending growth and not touch a puddle that is gone.
    for (std::size_t i = 0; i < BarrelLeaks::max_puddles; ++i) leaks.new_puddle(0).burning = true;
    leaks.grow_pools(world, 33);
    EXPECT_TRUE(leaks.pool_growth().empty());
}

// The bucketed floor test answers as the plain one everywhere, bucket edges and outside included.
TEST(SolidIndex, AnswersAsThePlainFloorTest) {
    // Boxes meet at 0 and 64, overlap between 40 and 72, and one spans 64 .. 560, so several
    // buckets are crossed; their tops differ, testing both levels 0 and 8.
    const leak::Solids solids = {
        {.id = 1, .x_min = -64, .x_max = 0, .y_min = -64, .y_max = 0, .z_min = 0, .z_max = 0},
        {.id = 2, .x_min = 0, .x_max = 64, .y_min = 0, .y_max = 64, .z_min = 0, .z_max = 1},
        {.id = 3, .x_min = 40, .x_max = 72, .y_min = 40, .y_max = 72, .z_min = 0, .z_max = 16},
        {.id = 4, .x_min = 64, .x_max = 560, .y_min = -20, .y_max = 476, .z_min = 6, .z_max = 8},
        {.id = 5, .x_min = 100, .x_max = 132, .y_min = 100, .y_max = 132, .z_min = 8, .z_max = 24},
    };
    const leak::SolidIndex index(solids);
    for (const std::int32_t level : {0, 8}) {
        // A 3.75 step covers -100 .. 600 by -100 .. 520, well past every box; ASSERT stops at the
        // first point where the two answers differ and prints it.
        for (double x = -100; x <= 600; x += 3.75) {
            for (double y = -100; y <= 520; y += 3.75) {
                ASSERT_EQ(index.floor_at(x, y, level), leak::floor_at(solids, x, y, level))
                    << x << ", " << y << " at " << level;
            }
        }
    }
    // With no solids there is no floor anywhere, and the bucketed index must handle an empty list.
    EXPECT_FALSE(leak::SolidIndex(leak::Solids{}).floor_at(0, 0, 0));
}

}  // namespace
}  // namespace halvrost::testing
