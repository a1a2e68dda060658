/*
 * Checks extract_rooms, which splits the floor of one map at one height into rectangular room
 * pieces with their openings. Small maps are drawn cell by cell through CellMap, where a cell is
 * 16 units, so each expected coordinate is a cell count times 16. The cases cover narrow corridors
 * that merge into a hall, doorways that give openings only above 64 units, the size bounds on each
 * side, passage shapes past an edge, empty or missing maps, the height filter, and the kit's own
 * map.
 */
#include "gen/room_extract.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "gen/mission_template.h"
#include "gen/room_score.h"
#include "gen_fixtures.h"
#include "room_fixtures.h"

namespace halvrost::editor::gen {
namespace {

using testing::CellMap;

// With 16-unit cells, 256 admits a 16-cell side and 1100 admits 68 cells (1088 units) but not 69
// (1104), as the size test below checks.
std::vector<RoomPiece> rooms_of(const CellMap& map, std::int32_t z = 0) {
    return extract_rooms(map.data(), 1, z, 256, 1100);
}

TEST(ExtractRooms, ACorridorTooNarrowForACoreJoinsTheRoom) {
    CellMap map;
    // The hall covers cells 0..31 each way, and the corridor runs through columns 32..47 on rows
    // 12..19, which makes it 8 cells tall.
    map.floor(0, 0, 31, 31).floor(32, 12, 47, 19);
    const auto pieces = rooms_of(map);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].x1, 48 * 16);
    // The corridor joins the piece only on its own rows, so row 11 at the far column stays
    // outside.
    EXPECT_TRUE(pieces[0].covers(47 * 16, 12 * 16));
    EXPECT_FALSE(pieces[0].covers(47 * 16, 11 * 16));
    // The area is counted in cells: 1024 for the hall plus 16 x 8 = 128 for the corridor, which
    // gives 1152.
    EXPECT_EQ(pieces[0].area, 32 * 32 + 16 * 8);
}

TEST(ExtractRooms, HallsJoinedByADoorwayOpenOntoEachOtherWhenItIsWiderThan64Units) {
    struct Case {
        std::int32_t doorway;  // cells
        std::int32_t width;    // of each opening, 0 for none
    } cases[] = {{4, 0}, {5, 80}, {6, 96}};
    for (const auto& c : cases) {
        CellMap map;
        // The posts fill column 32 except rows 12..12+doorway-1, so doorways of 4, 5 and 6 cells
        // span 64, 80 and 96 units.
        map.floor(0, 0, 79, 31).posts(32, 0, 32, 11).posts(32, 12 + c.doorway, 32, 31);
        const auto pieces = rooms_of(map);
        ASSERT_EQ(pieces.size(), 2u) << c.doorway;
        EXPECT_EQ(pieces[0].x1, 33 * 16) << "the growth meets past the doorway's middle";
        if (c.width == 0) {
            EXPECT_TRUE(pieces[0].openings.empty()) << c.doorway;
            EXPECT_TRUE(pieces[1].openings.empty()) << c.doorway;
            continue;
        }
        ASSERT_EQ(pieces[0].openings.size(), 1u) << c.doorway;
        ASSERT_EQ(pieces[1].openings.size(), 1u) << c.doorway;
        EXPECT_EQ(pieces[0].openings[0], (Opening{.side = 1, .from = 192, .to = 192 + c.width, .line = 528}));
        EXPECT_EQ(pieces[1].openings[0], (Opening{.side = 3, .from = 192, .to = 192 + c.width, .line = 528}));
    }
}

TEST(ExtractRooms, ARegionIsKeptOnlyWhenBothSidesFitTheSizes) {
    // The rows run 0..20, so only the x side changes: 15 cells is 240 units (too small), and 69
    // cells is 1104 units (too large).
    for (const auto& [cells, kept] : {std::pair{15, false}, {16, true}, {68, true}, {69, false}}) {
        CellMap map;
        map.floor(0, 0, cells - 1, 20);
        const auto pieces = rooms_of(map);
        ASSERT_EQ(pieces.size(), kept ? 1u : 0u) << cells;
        if (kept) { EXPECT_EQ(pieces[0].x1 - pieces[0].x0, cells * 16); }
    }
}

TEST(ExtractRooms, APassageShapeBeyondTheEdgeOpensIt) {
    CellMap map;
    // The passage's far corner lies in cell (33, 20) and it is 6 cells tall, so it spans rows
    // 15..20. That gives the opening 240..336 on the room's edge at 512.
    map.floor(0, 0, 31, 31).item(testing::room_shape::passage, 33, 20);
    const auto pieces = rooms_of(map);
    ASSERT_EQ(pieces.size(), 1u);
    ASSERT_EQ(pieces[0].openings.size(), 1u);
    EXPECT_EQ(pieces[0].openings[0],
              (Opening{.side = 1, .from = 15 * 16, .to = 21 * 16, .line = 32 * 16, .through_passage = 1}));
}

TEST(ExtractRooms, NoRoomsForAMapOutsideTheListOrWithoutItems) {
    CellMap map;
    // Map 1 exists but holds no items, map 2 is past the two-entry list, and -1 is below it.
    EXPECT_TRUE(extract_rooms(map.data(), 1, 0, 256, 1100).empty());
    EXPECT_TRUE(extract_rooms(map.data(), 2, 0, 256, 1100).empty());
    EXPECT_TRUE(extract_rooms(map.data(), -1, 0, 256, 1100).empty());
}

TEST(ExtractRooms, OnlyTheFloorAtTheHeightCounts) {
    CellMap map;
    map.floor(0, 0, 31, 31);
    EXPECT_EQ(rooms_of(map, 0).size(), 1u);
    EXPECT_TRUE(rooms_of(map, 96).empty());
}

TEST(ExtractRooms, EveryPieceOfTheKitsSourceMapSuitsARole) {
    const GameData data = testing::kit_game_data();
    const auto pieces = extract_rooms(data, 1, 0, 256, 1100);
    const auto suited = std::count_if(pieces.begin(), pieces.end(), [](const RoomPiece& piece) {
        // A piece counts as suited when some role from arrival through extraction scores it at 0
        // or more.
        for (std::int32_t role = step_role::arrival; role <= step_role::extraction; ++role)
            if (score_room(piece, role, 1) >= 0) return true;
        return false;
    });
    EXPECT_GE(pieces.size(), 12u);
    EXPECT_EQ(static_cast<std::size_t>(suited), pieces.size());
    EXPECT_EQ(pieces.front().describe(),
              "map 1 (1040..2080, 1040..2048, z 0) 1040 x 1008, 8 openings, 0 NPCs, 100 items, open border 3% "
              "(railings 3%), furniture 32, storage 32, floor past its walls 315, squared 2%");
    // Map 4 has a floor at height 96, which gives exactly one piece there.
    EXPECT_EQ(extract_rooms(data, 4, 96, 256, 1100).size(), 1u);
}

}  // namespace
}  // namespace halvrost::editor::gen
