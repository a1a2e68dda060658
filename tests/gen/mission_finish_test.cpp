// The finishing stages of a mission build over items and occupancy cells drawn in memory.
#include "gen/mission_finish.h"

#include <gtest/gtest.h>

#include "gen/mission_report.h"
#include "gen/mission_steam.h"
#include "gen/room_assignment.h"
#include "mission_fixtures.h"
#include "sample-data/generator_kit_data.h"

namespace halvrost::editor::gen {
namespace {

namespace kit = sample::kit_shape;
using Cells = std::vector<std::pair<std::int32_t, std::int32_t>>;  // (column, row)

constexpr std::uint16_t floor_tile = kit::floor_a;
constexpr std::uint16_t quarter_tile = kit::quarter_a;

class FinishTest : public ::testing::Test {
protected:
    Result& result() { return fixture.build->result; }
    MapItem& add(std::uint16_t shape, const Point3& at, std::uint8_t frame = 0) {
        return result().items.emplace_back(new_level_item(shape, frame, at));
    }
    void occupy(const Cells& cells) {
        for (const auto& [c, r] : cells) occupancy[static_cast<std::size_t>(c) + std::size_t{occupancy_side} * r] = 1;
    }
    std::vector<std::uint16_t> shapes() const {
        std::vector<std::uint16_t> found;
        for (const MapItem& item : fixture.build->result.items) found.push_back(item.shape);
        return found;
    }

    testing::MissionFixture fixture{{testing::open_piece(512, 512, 20, 20)}, {step_role::arrival}};
    std::vector<std::uint8_t> occupancy = std::vector<std::uint8_t>(std::size_t{occupancy_side} * occupancy_side, 0);
};

// A piece whose far corner is at cell (c, r).
Point3 at_cell(std::int32_t c, std::int32_t r, std::int32_t z = 0) { return {16 * c + 15, 16 * r + 15, z}; }

// Wall pieces seen from behind: a 16-cell wall along x ending at cell (35, 50) with room floor in
// front of it (row 49), and posts at cell (50, 50) just past a room's corner (49, 49).
TEST_F(FinishTest, BackWallsTakeDarkLooksAndLoosePostsGo) {
    const std::uint16_t wall_x = sample::kit_wall(kit::walls_a, 0, 4), post = sample::kit_wall(kit::walls_a, 1, 0);
    struct Case {
        const char* name;
        std::uint16_t shape;
        std::int32_t c, z;
        Cells rooms;
        bool no_dark_corner;
        std::vector<std::uint16_t> shapes;  // after
        std::uint8_t frame;
    };
    const Cells front{{20, 49}};
    const Case cases[] = {
        {"floor in front, open behind", wall_x, 35, 0, front, false, {wall_x}, 1},
        {"floor 2 cells behind", wall_x, 35, 0, {{20, 49}, {20, 52}}, false, {wall_x}, 0},
        {"no floor in front", wall_x, 35, 0, {}, false, {wall_x}, 0},
        {"too high", wall_x, 35, 32, front, false, {wall_x}, 0},
        {"a corner post", post, 50, 0, {{49, 49}}, false, {post}, 1},
        {"a light post, the dark corner piece", kit::light_post, 50, 0, {{49, 49}}, false, {post}, 1},
        {"a light post without it", kit::light_post, 50, 0, {{49, 49}}, true, {}, 0},
        {"a light post with a room behind", kit::light_post, 50, 0, {{49, 49}, {51, 52}}, true, {kit::light_post}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        result().items.clear();
        std::fill(occupancy.begin(), occupancy.end(), 0);
        fixture.build->biome = fixture.data.biomes.at(0);
        if (c.no_dark_corner) fixture.build->biome.far_walls[0][0] = {};
        occupy(c.rooms);
        add(c.shape, at_cell(c.c, 50, c.z));
        darken_back_walls(*fixture.build, occupancy);
        EXPECT_EQ(shapes(), c.shapes);
        if (!result().items.empty()) {
            EXPECT_EQ(result().items[0].frame, c.frame);
        }
    }
}

TEST_F(FinishTest, StrayFloorGetsBlackTiles) {
    add(quarter_tile, at_cell(107, 107));   // cells 100..107 both ways, far from every room
    add(floor_tile, at_cell(215, 215, 9));  // too high to count
    EXPECT_EQ(cover_stray_floor(*fixture.build, occupancy), "  floor past the rooms: 64 cells, 1 black tiles over it");
    const MapItem& tile = result().items.back();
    EXPECT_EQ(tile.shape, black_tile_shape);
    EXPECT_EQ((Point3{tile.x, tile.y, tile.z}), (Point3{100 * 16 + 127, 100 * 16 + 127, 1}));

    // Beside a room only the cells two rows away or more are stray; a tile needs a clear border.
    result().items.resize(1);
    for (std::int32_t c = 90; c <= 110; ++c) occupy({{c, 99}});
    EXPECT_EQ(cover_stray_floor(*fixture.build, occupancy), "  floor past the rooms: 56 cells, 1 black tiles over it");
    EXPECT_EQ(result().items.back().y, 101 * 16 + 127) << "rows 101..108, its border clear of row 99";

    // A whole floor piece takes four tiles.
    result().items.clear();
    add(floor_tile, at_cell(315, 315));
    EXPECT_EQ(cover_stray_floor(*fixture.build, occupancy), "  floor past the rooms: 256 cells, 4 black tiles over it");
}

// Floor under cells 16..31 both ways, a wall along y just left of it (column 15).
TEST_F(FinishTest, ItemsOnNothingAreRemovedWithWhatStoodOnThem) {
    add(floor_tile, at_cell(31, 31));
    add(sample::kit_wall(kit::walls_a, 1, 4), at_cell(15, 31));
    add(kit::crate, {400, 400, 0});         // on the floor
    add(kit::desk, {400, 300, 0});          // on the floor, with
    add(kit::crate, {400, 300, 32});        //   a crate on it
    add(kit::crate, {900, 900, 0});         // on no floor
    add(kit::desk, {900, 1200, 0});         // on no floor, with
    add(kit::crate, {900, 1200, 32});       //   a crate on it
    add(kit::picture, {270, 400, 40});      // hung beside the wall
    add(kit::picture, {1500, 1500, 40});    // hung on nothing
    add(kit::trigger_egg, {1500, 900, 0});  // eggs stand on nothing
    add(steam_pipe_shape, {400, 500, 0});   // a pipe in mid-room, with
    add(valve_shape, {384, 484, 32});       //   its valve and
    add(valve_handle_shape, {384, 484, 36});  //   handle, on the pipe and far from walls
    EXPECT_EQ(remove_unsupported(*fixture.build), 4);
    EXPECT_EQ(shapes(), (std::vector<std::uint16_t>{floor_tile, sample::kit_wall(kit::walls_a, 1, 4), kit::crate,
                                                    kit::desk, kit::crate, kit::picture, kit::trigger_egg,
                                                    steam_pipe_shape, valve_shape, valve_handle_shape}));
    EXPECT_EQ(result().items[4].z, 32);
}

TEST_F(FinishTest, ReportLines) {
    for (std::int32_t x : {1600, 1700, 1800}) add(1232, {x, 2600, 0});
    add(1232, {1900, 2600, 0}, 1);  // the other egg of a pair
    result().cameras.push_back({.room = 0});
    result().rooms.resize(1);
    fixture.options.name = std::string(600, 'n');
    write_mission_report(*fixture.build, {1, 2}, 3, "  floor past the rooms: 0 cells, 0 black tiles over it");
    const std::vector<std::string>& report = result().report;
    ASSERT_EQ(report.size(), 3u);
    EXPECT_EQ(report[0].size(), longest_report_line);
    EXPECT_EQ(report[0].substr(0, 12), "mission nnnn");
    EXPECT_EQ(report[2].substr(0, 61), "  0 arrival                at (1512..1832, 2512..2832): map 1");
    EXPECT_NE(report[2].find(", 2 guard(s), camera calling 1"), std::string::npos) << report[2];

    fixture.options.name.clear();
    result().report.clear();
    result().locks.resize(2);
    write_mission_report(*fixture.build, {1, 2}, 3, "");
    EXPECT_EQ(report[0],
              "mission (seed 0) from map 1 (rooms of maps 1 2): 1 rooms, 2 locks, 4 items "
              "(3 left behind: on no floor, on no wall)");
}

}  // namespace
}  // namespace halvrost::editor::gen
