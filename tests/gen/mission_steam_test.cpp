// The steam hazard over two rooms drawn in memory: room 0 above, room 1 below, joined by a door
// along x at y 768 whose steam box (x 728..808, y 784..864) lies in room 1.
#include "gen/mission_steam.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "mission_fixtures.h"
#include "sample-data/generator_kit_data.h"
#include "support/gen_kit.h"

namespace halvrost::editor::gen {
namespace {

using testing::open_piece;

// The only connection. Tests move its line to shift the steam box.
constexpr Connection high_y_door{
    .room_a = 0, .room_b = 1, .side = opening_side::high_y, .line = 768, .door_centre = 768};

class SteamTest : public ::testing::Test {
protected:
    // Zeroing dx and dy makes level coordinates equal piece coordinates. Room 0 then covers y
    // 512–768 and room 1 covers y 768–1280, both at x 512–1024. Floor tiles are laid every 256
    // units from 511 to 1535 on both axes, 25 in all. The two room records exist before
    // place_steam_valve reads them.
    SteamTest() {
        for (Placement& placement : fixture.assignment.placements) placement.dx = placement.dy = 0;
        fixture.assignment.connections.push_back(high_y_door);
        result().rooms.resize(2);
        for (std::int32_t y = 511; y < 1536; y += 256)
            for (std::int32_t x = 511; x < 1536; x += 256) add(sample::kit_shape::floor_a, {x, y, 0});
    }

    Result& result() { return fixture.build->result; }
    MapItem& add(std::uint16_t shape, const Point3& at) {
        // The returned reference into items becomes invalid at the next push.
        return result().items.emplace_back(new_level_item(shape, 0, at));
    }
    // A solid item whose cells, as in a room cut from a map, belong to no room's region.
    void add_solid(std::uint16_t shape, const Point3& at) {
        const MapItem& item = add(shape, at);
        const ShapeInfo& info = *fixture.data.info(shape);
        RoomPiece& piece = fixture.assignment.pieces[0];
        // The loop walks the footprint back from the item's x and y, which mark its high corner,
        // in 16-unit cells. It zeroes each cell that piece 0 covers, at index column + width ×
        // row.
        for (std::int32_t y = item.y - 16 * info.footprint_y + 1; y <= item.y; y += 16)
            for (std::int32_t x = item.x - 16 * info.footprint_x + 1; x <= item.x; x += 16)
                if (piece.covers(x, y))
                    piece.cells[static_cast<std::size_t>((x - piece.x0) / 16 + piece.width * ((y - piece.y0) / 16))] = 0;
    }
    void add_spot(const Point3& pipe_at, const Point3& aim) {
        // Each spot is recorded for room 0 and holds a new pipe item and its aim.
        fixture.build->steam_spots[0].push_back({new_level_item(steam_pipe_shape, 1, pipe_at), aim});
    }
    std::vector<const MapItem*> items_of(std::uint16_t shape) {
        std::vector<const MapItem*> found;
        for (const MapItem& item : result().items)
            if (item.shape == shape) found.push_back(&item);
        return found;
    }

    // Although it is declared after the methods, this member is built before the constructor body
    // runs, so the body can use it.
    testing::MissionFixture fixture{{open_piece(512, 512, 32, 16), open_piece(512, 768, 32, 32)},
                                    {step_role::arrival, step_role::contact}};
};

// No usable pipe exists, so the spot's pipe is placed new. The steam and a damage egg go at the
// box's high corner, then the valve wheel and its handle. The valve goes in room 0, where the spot
// is, and the steam in room 1, the box's room.
TEST_F(SteamTest, ANewPipeOnTheParentsSteamSpotWithSteamAndValveItems) {
    add_spot({600, 700, 0}, {650, 740, 0});
    const std::size_t before = result().items.size();
    place_steam_valve(*fixture.build);

    ASSERT_EQ(result().steam_valves.size(), 1u);
    const SteamValve& valve = result().steam_valves[0];
    EXPECT_EQ(valve.passage, 0);
    EXPECT_EQ(valve.room, 1);
    EXPECT_EQ(valve.valve_room, 0);
    EXPECT_EQ(valve.steam, (Point3{807, 863, 0}));
    EXPECT_EQ(valve.valve, (Point3{584, 684, 32})) << "32 above the new pipe, moved back by (16, 16)";
    EXPECT_EQ(valve.aim, (Point3{650, 740, 0}));
    // Link 32 is the first link handed out. It goes on the steam, the damage egg and the handle,
    // and into the low byte of the wheel's 0x120.
    EXPECT_EQ(valve.link, 32);
    EXPECT_EQ(valve.along_x, 1);
    EXPECT_EQ(fixture.build->next_link, 33);

    ASSERT_EQ(result().items.size(), before + 5);
    const auto added = [&](std::size_t i) -> const MapItem& { return result().items[before + i]; };
    EXPECT_EQ(added(0).shape, steam_pipe_shape);
    EXPECT_EQ(added(1).shape, steam_shape);
    EXPECT_EQ(added(2).shape, damage_egg_shape);
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ((Point3{added(i).x, added(i).y, added(i).z}), valve.steam);
        EXPECT_EQ(added(i).quality, 32);
    }
    const MapItem& wheel = added(3);
    EXPECT_EQ(wheel.shape, valve_shape);
    EXPECT_EQ((Point3{wheel.x, wheel.y, wheel.z}), valve.valve);
    EXPECT_EQ(wheel.packed_shape(), damage_egg_shape);
    EXPECT_EQ(wheel.map & 0x1F, 0x0E);
    EXPECT_EQ(wheel.quality, 0x120);
    const MapItem& handle = added(4);
    EXPECT_EQ(handle.shape, valve_handle_shape);
    // The handle sits 4 above the wheel. Both point at the damage egg through their packed shape.
    EXPECT_EQ((Point3{handle.x, handle.y, handle.z}), (Point3{584, 684, 36}));
    EXPECT_EQ(handle.packed_shape(), damage_egg_shape);
    EXPECT_EQ(handle.map & 0x1F, 0x06);
    EXPECT_EQ(handle.quality, 32);
}

// The pipe's footprint ends 60 or 70 units short of the box's low x; the box grown by 64 takes
// the first in. The first room's region leaves out the pipe's cells, as a cut room's does. A usable pipe wins over the room's new-pipe spot, and a single candidate costs no
// random draw.
TEST_F(SteamTest, AnExistingPipeClearOfTheBoxIsPreferredWithoutADraw) {
    struct Case {
        std::int32_t gap;
        bool used;
    };
    // Each round clears the previous valve, pipe and spot but keeps the floor tiles. The pipe
    // cells zeroed in the gap-60 round stay zeroed.
    for (const Case c : {Case{60, false}, Case{70, true}}) {
        SCOPED_TRACE(c.gap);
        testing::MissionFixture& f = fixture;
        f.build->result.steam_valves.clear();
        std::erase_if(f.build->result.items,
                      [](const MapItem& item) { return item.shape != sample::kit_shape::floor_a; });
        f.build->steam_spots[0].clear();
        add_solid(steam_pipe_shape, {728 - c.gap, 760, 8});
        if (c.used) add_spot({600, 700, 0}, {650, 740, 0});
        const std::uint64_t random = f.random;
        place_steam_valve(*f.build);
        ASSERT_EQ(result().steam_valves.size(), c.used ? 1u : 0u);
        if (!c.used) continue;
        // The valve sits 16 back in x and y from the pipe and 32 above its z of 8.
        EXPECT_EQ(result().steam_valves[0].valve, (Point3{728 - c.gap - 16, 744, 40})) << "on the pipe's top";
        EXPECT_EQ(items_of(steam_pipe_shape).size(), 1u) << "no new pipe";
        EXPECT_EQ(f.random, random);
    }
}

// Three refusals in turn with the spot kept: the contact step is locked, the box is moved into
// room 0, and no link is left at bounded_link_limit.
TEST_F(SteamTest, NoSteamBehindALockedDoorOrWithItsBoxInTheFirstRoom) {
    add_spot({600, 700, 0}, {650, 740, 0});
    fixture.steps[1].locked = true;
    place_steam_valve(*fixture.build);
    EXPECT_TRUE(result().steam_valves.empty());

    fixture.steps[1].locked = false;
    fixture.assignment.connections[0].line = 600;  // the box's centre at y 656, in room 0
    place_steam_valve(*fixture.build);
    EXPECT_TRUE(result().steam_valves.empty());
    EXPECT_TRUE(items_of(steam_shape).empty());

    fixture.assignment.connections[0].line = 768;
    fixture.build->next_link = bounded_link_limit;
    place_steam_valve(*fixture.build);
    EXPECT_TRUE(result().steam_valves.empty());
}

TEST_F(SteamTest, TheBoxMovesBackPastSomethingInIt) {
    add_spot({600, 700, 0}, {650, 740, 0});
    // The crate at y 790 lies inside the box's y range of 784..864.
    add(sample::kit_shape::crate, {760, 790, 0});  // in the first box, clear of the second
    place_steam_valve(*fixture.build);
    ASSERT_EQ(result().steam_valves.size(), 1u);
    // The box shifts 16 further into room 1, so its high corner y goes from 863 to 879.
    EXPECT_EQ(result().steam_valves[0].steam, (Point3{807, 879, 0})) << "offset 16";
}

TEST(SteamBoxTests, StandingRoomAndItemsInOrInFrontOfABox) {
    const GameData data = testing::kit_game_data_with_biomes();
    const std::vector<MapItem> items{new_level_item(sample::kit_shape::crate, 0, {100, 100, 0}),
                                     new_level_item(1232, 0, {200, 40, 0})};
    // The third argument is an item to leave out; passing the crate clears the box. The last two
    // arguments bound the height.
    EXPECT_TRUE(something_in_box(items, data, nullptr, 80, 80, 120, 120, 0, 80));
    EXPECT_FALSE(something_in_box(items, data, &items[0], 80, 80, 120, 120, 0, 80));
    EXPECT_FALSE(something_in_box(items, data, nullptr, 80, 80, 120, 120, 32, 80)) << "the crate's top is too low";
    // Box x 137 against 136 is the edge at which the shape-1232 item at (200, 40) starts to count.
    EXPECT_TRUE(something_in_box(items, data, &items[0], 0, 0, 137, 10, 0, 80)) << "an NPC egg within 48 units";
    EXPECT_FALSE(something_in_box(items, data, &items[0], 0, 0, 136, 10, 0, 80));
    // Raising the height from 8 to 32 clears the same box.
    EXPECT_TRUE(something_in_front(items, data, nullptr, 0, 0, 50, 50, 8)) << "within 112 past the high sides";
    EXPECT_FALSE(something_in_front(items, data, nullptr, 0, 0, 50, 50, 32));

    // A 10 × 10 grid, all walkable, with points given as 24 + 16 × n. A point two cells in has
    // room, but one on row 0 or toward the far column does not. Blocking one nearby cell also
    // takes the room away.
    MapGrids grids{.width = 10, .height = 10};
    grids.walkable.assign(100, 1);
    EXPECT_TRUE(standing_room(grids, 24 + 16 * 2, 24 + 16 * 2));
    EXPECT_FALSE(standing_room(grids, 24 + 16 * 2, 24)) << "row 0";
    EXPECT_FALSE(standing_room(grids, 24 + 16 * 8, 24 + 16 * 2)) << "off the grid";
    grids.walkable[grids.index(3, 4)] = 0;
    EXPECT_FALSE(standing_room(grids, 24 + 16 * 2, 24 + 16 * 2));
}

}  // namespace
}  // namespace halvrost::editor::gen
