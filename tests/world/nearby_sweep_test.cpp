// Sweeps through items gathered beforehand give exactly what sweeps through the cells give: on
// random crowds of every kind of box (flipped, of no size, of no shape), for movers inside the
// gathered zone, partly inside it and outside it, with zones of small and of wide tiles, and for
// lifts that come back.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "collision_fixture.h"
#include "gamedata/random.h"
#include "world/physics/nearby_items.h"
#include "world/physics/shape_box.h"
#include "world/physics/sweep.h"

namespace halvrost::testing {
namespace {

using box_shape::actor, box_shape::cells, box_shape::coins, box_shape::crate, box_shape::feather, box_shape::field,
    box_shape::ledge, box_shape::pillar, box_shape::sheet, box_shape::spirit, box_shape::tile, box_shape::unknown,
    box_shape::wall;

constexpr std::int32_t cell_centre = base + 256;
constexpr std::array<std::uint16_t, 12> crowd_shapes{crate, wall,  field,   tile,   sheet,  ledge,
                                                     coins, actor, feather, spirit, pillar, unknown};
constexpr std::array<std::uint16_t, 5> mover_shapes{crate, actor, spirit, sheet, unknown};
constexpr std::array<std::int32_t, 4> lifts{8, 9, -9, 0};
constexpr std::array<std::uint8_t, 6> sweep_flags{
    SweepFlags::no_support_test,
    SweepFlags::seek_support,
    SweepFlags::seek_support | SweepFlags::step_window,
    SweepFlags::seek_support | SweepFlags::climb,
    SweepFlags::seek_support | SweepFlags::step_window | SweepFlags::climb,
    0,
};

void expect_same(const SweepResult& near, const SweepResult& cells) {
    EXPECT_EQ(near.ok, cells.ok);
    EXPECT_EQ((WorldPosition{near.x, near.y, near.z}), (WorldPosition{cells.x, cells.y, cells.z}));
    EXPECT_EQ(near.blocker, cells.blocker);
    EXPECT_EQ(near.blocked_axes, cells.blocked_axes);
    EXPECT_EQ(near.outside, cells.outside);
    EXPECT_EQ(near.step, cells.step);
    EXPECT_EQ(near.supported, cells.supported);
    EXPECT_EQ(near.hits, cells.hits);
    EXPECT_EQ((WorldPosition{near.moved_x, near.moved_y, near.moved_z}),
              (WorldPosition{cells.moved_x, cells.moved_y, cells.moved_z}));
    EXPECT_EQ(near.target_first, cells.target_first);
    EXPECT_EQ(near.target_blocked, cells.target_blocked);
}

template <typename Choices>
auto pick(std::uint32_t& state, const Choices& choices) {
    return choices[static_cast<std::size_t>(lcg_random(state, static_cast<std::uint32_t>(choices.size())))];
}

std::int32_t around(std::uint32_t& state, std::int32_t middle, std::int32_t reach) {
    return middle - reach + static_cast<std::int32_t>(lcg_random(state, static_cast<std::uint32_t>(2 * reach + 1)));
}

struct Crowd {
    World world{sample_shape_table()};
    std::vector<std::uint16_t> ids;

    explicit Crowd(std::uint32_t& state) {
        world.update_fast_area(cell_centre, cell_centre);
        for (int i = 0; i < 400; ++i) {
            const std::uint16_t flags = lcg_random(state, 2) != 0 ? item_flag::flipped : 0;
            const std::uint16_t shape = pick(state, crowd_shapes);
            // Braced, so the draws come in order whatever the compiler.
            const WorldPosition at{around(state, cell_centre, 300), around(state, cell_centre, 300),
                                   static_cast<std::int32_t>(lcg_random(state, 60))};
            ids.push_back(place_item(world, shape, at.x, at.y, at.z, flags));
        }
    }
};

TEST(NearbySweep, GivesWhatTheCellsGive) {
    std::uint32_t state = 5;
    for (int crowd_number = 0; crowd_number < 4; ++crowd_number) {
        Crowd crowd(state);
        const World& world = crowd.world;
        const WorldPosition from{around(state, cell_centre, 40), around(state, cell_centre, 40), 0};
        const NearbyItems nearby(world, zone_around(from, {96, 64}, ShapeBox{32, 32, 40}));
        const NearbyItems part(world, zone_around(from, {0, 48}, ShapeBox{32, 32, 40}));
        // Wide enough that its tiles are wider than the smallest.
        const NearbyItems wide(world, zone_around(from, {700, 500}, ShapeBox{32, 32, 40}));
        // Items looked through whole and through tiles, lifts kept and not.
        ASSERT_TRUE(nearby.crowded() && wide.crowded());
        ASSERT_FALSE(part.crowded());
        const std::array<WorldPosition, 3> lift_spots{from, {from.x + 20, from.y - 7, 10}, {from.x - 33, from.y, 30}};
        for (int i = 0; i < 600; ++i) {
            SCOPED_TRACE("crowd " + std::to_string(crowd_number) + ", sweep " + std::to_string(i));
            // Starts and ends near the zone, so that some sweeps stay in it and some leave it.
            const WorldPosition start{around(state, from.x, 110), around(state, from.y, 110),
                                      static_cast<std::int32_t>(lcg_random(state, 70))};
            const WorldPosition end{around(state, start.x, 40), around(state, start.y, 40),
                                    lcg_random(state, 3) == 0 ? start.z : around(state, start.z, 20)};
            const std::uint16_t mover = lcg_random(state, 4) == 0 ? 0 : pick(state, crowd.ids);
            const std::uint16_t target = lcg_random(state, 2) == 0 ? 0 : pick(state, crowd.ids);
            const std::uint8_t flags = pick(state, sweep_flags);
            const std::uint8_t mask = lcg_random(state, 4) == 0 ? 0x20 : 0;
            const std::uint16_t shape = pick(state, mover_shapes);
            const SweepResult cells = sweep_item(world, shape, mover, start, end, flags, mask, target);
            expect_same(sweep_item(nearby, shape, mover, start, end, flags, mask, target), cells);
            expect_same(sweep_item(part, shape, mover, start, end, flags, mask, target), cells);
            expect_same(sweep_item(wide, shape, mover, start, end, flags, mask, target), cells);
            expect_same(sweep_item_step(nearby, mover, start, end, flags, target),
                        sweep_item_step(world, mover, start, end, flags, target));
            // Lifts from a few spots come back with the same and with other flags, masks, targets
            // and shapes, as those of trial walks do.
            const WorldPosition spot = pick(state, lift_spots);
            const WorldPosition lifted{spot.x, spot.y, spot.z + pick(state, lifts)};
            expect_same(sweep_item(nearby, shape, mover, spot, lifted, flags, mask, target),
                        sweep_item(world, shape, mover, spot, lifted, flags, mask, target));
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// Near the edge of the fast area, sweeps through gathered items leave it exactly where sweeps
// through the cells do: from zones wholly inside it and from zones across its edge.
TEST(NearbySweep, AtTheEdgeOfTheFastArea) {
    World world(sample_shape_table());
    world.update_fast_area(cell_centre, cell_centre);
    const std::int32_t row = cell_centre >> cell_shift;
    std::int32_t edge_cell = row;
    while (world.fast_area.contains(edge_cell, row)) ++edge_cell;
    const std::int32_t edge = edge_cell << cell_shift;  // the first x outside the fast area
    std::uint32_t state = 11;
    for (int i = 0; i < 60; ++i) {
        const std::uint16_t shape = pick(state, crowd_shapes);
        const WorldPosition at{around(state, edge, 200), around(state, cell_centre, 200),
                               static_cast<std::int32_t>(lcg_random(state, 40))};
        place_item(world, shape, at.x, at.y, at.z, 0);
    }
    for (const std::int32_t from_x : {edge - 100, edge - 30}) {
        const WorldPosition from{from_x, cell_centre, 0};
        const NearbyItems nearby(world, zone_around(from, {64, 64}, ShapeBox{32, 32, 40}));
        for (int i = 0; i < 200; ++i) {
            SCOPED_TRACE("from " + std::to_string(from_x - edge) + ", sweep " + std::to_string(i));
            const WorldPosition start{around(state, from.x, 70), around(state, from.y, 70), 0};
            const WorldPosition end{around(state, start.x, 40), around(state, start.y, 40), start.z};
            const std::uint16_t shape = pick(state, mover_shapes);
            const std::uint8_t flags = pick(state, sweep_flags);
            expect_same(sweep_item(nearby, shape, 0, start, end, flags, 0, 0),
                        sweep_item(world, shape, 0, start, end, flags, 0, 0));
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// A box of no size meets an item of no width through the face it enters by, although their x
// ranges never overlap: at the very edges of the gathered zone too.
TEST(NearbySweep, BoxesOfNoWidthAtTheZonesEdges) {
    constexpr std::uint16_t thin = 28;  // 0 x 32 x 16, solid
    struct Case {
        std::string name;
        bool high_edge;  // the sweep starts on the zone's high x edge and moves down, else the reverse
    };
    for (const Case& c : {Case{"falling x at the high edge", true}, Case{"rising x at the low edge", false}}) {
        SCOPED_TRACE(c.name);
        World world(sample_shape_table());
        world.shape_infos[thin] = ShapeInfo{.flags = shape_flag::solid, .footprint_y = 2, .footprint_z = 2};
        world.update_fast_area(cell_centre, cell_centre);
        const std::int32_t sx = c.high_edge ? cell_centre + 64 : cell_centre - 64;
        const WorldPosition start{sx, cell_centre, 20};
        const WorldPosition end{c.high_edge ? sx - 30 : sx + 30, cell_centre, 20};
        const std::uint16_t item = place_item(world, thin, sx, cell_centre + 10, 15);
        const NearbyItems nearby(world, zone_around({cell_centre, cell_centre, 0}, {64, 64}, ShapeBox{}));
        const SweepResult cells = sweep_item(world, unknown, 0, start, end, SweepFlags::no_support_test, 0x01, 0);
        ASSERT_EQ(cells.blocker, item);
        expect_same(sweep_item(nearby, unknown, 0, start, end, SweepFlags::no_support_test, 0x01, 0), cells);
    }
}

}  // namespace
}  // namespace halvrost::testing
