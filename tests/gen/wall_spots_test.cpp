/*
 * Checks wall_spots, which finds a spot for a panel or steam pipe on the walls of walled_piece,
 * together with the item it places and the point it aims at, and drops spots that tall items
 * block. It also checks the mission item tests cuts_wall and at_opening against an opening that a
 * placement may use, and the class-name checks for special eggs and cameras. All cases read the
 * kit data through one shared instance.
 */
#include "gen/wall_spots.h"

#include <gtest/gtest.h>

#include "gen/mission_item_tests.h"
#include "gen_fixtures.h"
#include "mission_fixtures.h"
#include "sample-data/generator_kit_data.h"
#include "support/gen_kit.h"

namespace halvrost::editor::gen {
namespace {

namespace kit = sample::kit_shape;
using testing::map_item;
using testing::walled_piece;

const GameData& data() {
    // The static is built on the first call and then reused by every test.
    static const GameData kit_data = testing::kit_game_data();
    return kit_data;
}

Point3 at(const MapItem& item) { return {item.x, item.y, item.z}; }

TEST(WallSpots, PanelAndSteamPipeHangMidWallWithTheirAimInFront) {
    const RoomPiece piece = walled_piece();
    const Placement placement{.piece = 0};
    const auto panels = wall_spots(data(), piece, placement, WallSpotKind::panel);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0].item.shape, 162);
    // The panel hangs at (527, 655) at height 40 and aims 64 units further along x and 8 further
    // in y.
    EXPECT_EQ(at(panels[0].item), (Point3{496 + 31, 656 - 1, 40}));
    EXPECT_EQ(panels[0].aim, (std::array{496 + 95, 656 + 7}));
    const auto pipes = wall_spots(data(), piece, placement, WallSpotKind::steam);
    ASSERT_EQ(pipes.size(), 1u);
    EXPECT_EQ(pipes[0].item.shape, 60);
    EXPECT_EQ(pipes[0].item.frame, 1);
    EXPECT_EQ(at(pipes[0].item), (Point3{496 + 79, 672 - 1, 0}));
    EXPECT_EQ(pipes[0].aim, (std::array{496 + 127, 672 - 9}));
}

TEST(WallSpots, TallItemsInTheWayDropTheSpot) {
    struct Case {
        MapItem item;
        bool panel, steam;
    };
    // Each row shows whether the panel spot and the pipe spot survive one added item.
    const Case cases[] = {
        {map_item(kit::crate, 527, 655), true, true},   // under the panel
        {map_item(kit::crate, 575, 671), true, false},  // on the pipe's place
        {map_item(kit::shelf, 560, 655), false, false},
        {map_item(kit::shelf, 650, 671), true, false},  // 112 units in front of the pipe
        {map_item(kit::shelf, 800, 671), true, true},
    };
    for (const Case& c : cases) {
        RoomPiece piece = walled_piece();
        piece.items.push_back(c.item);
        EXPECT_EQ(wall_spots(data(), piece, {}, WallSpotKind::panel).size(), c.panel ? 1u : 0u) << c.item.x;
        EXPECT_EQ(wall_spots(data(), piece, {}, WallSpotKind::steam).size(), c.steam ? 1u : 0u) << c.item.x;
    }
}

TEST(MissionItemTests, CutWallAndOpeningTests) {
    RoomPiece piece = walled_piece();
    piece.openings = {{.side = opening_side::low_x, .from = 600, .to = 728, .line = 512, .from_wall = 1}};
    // used_openings marks opening 0 as unused in one placement and as used in the other.
    const Placement unused{.used_openings = {0}}, used{.used_openings = {1}};
    const MapItem wall = piece.items[0];
    EXPECT_FALSE(cuts_wall(data(), piece, unused, wall));
    // The wall is cut only once the placement uses the opening.
    EXPECT_TRUE(cuts_wall(data(), piece, used, wall));
    const std::pair<MapItem, bool> cases[] = {
        {map_item(sample::kit_wall(kit::walls_a, 0, 4), 767, 700), false},  // runs the other way
        {map_item(kit::picture, 527, 700), true},                           // thin, within 16
        {map_item(kit::picture, 543, 700), false},
        {map_item(kit::crate, 527, 700), false},  // not thin
        {map_item(2000, 511, 700), false},        // no type flags
    };
    for (const auto& [item, cuts] : cases) EXPECT_EQ(cuts_wall(data(), piece, used, item), cuts) << item.shape;
    EXPECT_FALSE(at_opening(data(), piece, unused, map_item(kit::crate, 543, 700)));
    EXPECT_TRUE(at_opening(data(), piece, used, map_item(kit::crate, 543, 700)));
    // y 584 still counts as at the opening and y 583 does not, so the reach ends 32 units before
    // `from` (600).
    EXPECT_TRUE(at_opening(data(), piece, used, map_item(kit::crate, 543, 600 - 32 + 16)));
    EXPECT_FALSE(at_opening(data(), piece, used, map_item(kit::crate, 543, 600 - 33 + 16)));
    EXPECT_FALSE(at_opening(data(), piece, used, map_item(kit::crate, 512 + 64 + 16 + 1, 700)));
}

TEST(MissionItemTests, SpecialEggsAndCameras) {
    EXPECT_TRUE(is_special_egg("TELEPAD1"));
    EXPECT_TRUE(is_special_egg("CAMERAX"));
    EXPECT_FALSE(is_special_egg("MONSTER"));
    EXPECT_TRUE(is_camera_class("CAMERAEW"));
    // is_special_egg accepts CAMERAX, but is_camera_class rejects it while accepting CAMERAEW.
    EXPECT_FALSE(is_camera_class("CAMERAX"));
}

}  // namespace
}  // namespace halvrost::editor::gen
