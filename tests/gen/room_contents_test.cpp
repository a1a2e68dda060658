/*
 * Tests extract_rooms on small CellMap fixtures. Each case lays floor, posts and items in cell
 * coordinates on map 1, then checks the room piece that results. It covers how the border counts
 * as open, walled or railed, when a missing corner is cut out, and which furniture, pictures and
 * floor pieces a room takes. It also covers alarm boxes matched by exact class name, links, wall
 * openings and the describe text. Item positions in units are 16 per cell.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "gen/room_extract.h"
#include "room_fixtures.h"

namespace halvrost::editor::gen {
namespace {

using testing::CellMap;
namespace shape = testing::room_shape;

// Every fixture here should give exactly one piece. On any other count the EXPECT fails, and an
// empty result gives a default piece so the checks that follow still run.
RoomPiece only_room(const CellMap& map) {
    const auto pieces = extract_rooms(map.data(), 1, 0, 256, 1100);
    EXPECT_EQ(pieces.size(), 1u);
    return pieces.empty() ? RoomPiece{} : pieces[0];
}

bool holds(const RoomPiece& piece, std::uint16_t item_shape) {
    return std::any_of(piece.items.begin(), piece.items.end(), [&](const MapItem& i) { return i.shape == item_shape; });
}

std::uint8_t floor_at(const RoomPiece& piece, std::int32_t column, std::int32_t row) {
    // The floor is row-major. Casting the width to size_t makes the product size_t rather than
    // int.
    return piece.floor[column + static_cast<std::size_t>(piece.width) * row];
}

// A 32 x 32 floor has a border of 4 x 32 = 128 cells. With nothing below, all four sides lie at
// the map edge and count as open. Posts two rows below wall off the bottom side, leaving 96 open.
// Crates keep the bottom side open but count its 32 cells as railings.
TEST(RoomContents, BorderSidesAreOpenAtTheMapEdgeWalledByAHighRowAndRailedByALowOne) {
    struct Case {
        const char* what;
        std::uint16_t below;  // what stands in row 33, two cells below the room
        std::int32_t open, railings;
    } cases[] = {
        {"nothing", 0, 128, 0},
        {"posts", shape::post, 96, 0},
        {"crates", shape::crate, 128, 32},
    };
    for (const auto& c : cases) {
        CellMap map;
        map.floor(0, 0, 31, 31);
        // Crates take 2 x 2 cells, so they stand at odd columns 1 to 31 in row 34. When there is
        // nothing to place, the loop ends at once.
        const bool crates = c.below == shape::crate;  // 2 x 2, so every other column
        for (std::int32_t column = crates ? 1 : 0; column <= 31 && c.below; column += crates ? 2 : 1)
            map.item(c.below, column, crates ? 34 : 33);
        if (!c.below) map.item(shape::cell_tile, 0, 34, 200);  // widens the grid only
        const RoomPiece piece = only_room(map);
        EXPECT_EQ(piece.border, 128) << c.what;
        EXPECT_EQ(piece.open_border, c.open) << c.what;
        EXPECT_EQ(piece.railings, c.railings) << c.what;
    }
}

TEST(RoomContents, AnotherRoomNextToTheEdgeIsOpenAndOneFartherIsWalled) {
    CellMap near, far;
    // The posts at column 32 split the floor into two pieces, leaving a doorway at rows 12 to 17.
    near.floor(0, 0, 79, 31).posts(32, 0, 32, 11).posts(32, 18, 32, 31);
    far.floor(0, 0, 31, 31).floor(34, 0, 65, 31);
    const auto near_pieces = extract_rooms(near.data(), 1, 0, 256, 1100);
    const auto far_pieces = extract_rooms(far.data(), 1, 0, 256, 1100);
    ASSERT_EQ(near_pieces.size(), 2u);
    ASSERT_EQ(far_pieces.size(), 2u);
    // Three sides at the map's edge; the 6 doorway cells face the other room directly; the rest
    // of the right side and the doorway's two ends face posts.
    EXPECT_EQ(near_pieces[0].border, 3 * 32 + 26 + 6 + 2);
    EXPECT_EQ(near_pieces[0].open_border, 3 * 32 + 6);
    // Two cells of nothing, then the other room: walled.
    EXPECT_EQ(far_pieces[0].border, 4 * 32);
    EXPECT_EQ(far_pieces[0].open_border, 3 * 32);
}

// In cut, rows 0 to 4 lack columns 27 to 31, a 5 x 5 corner, so it is cut out: (31, 0) has no
// floor and nothing is squared. In holes, the corner lacks only 3 columns over 6 rows. It stays
// part of the squared floor, so (31, 0) reads as floor and the piece counts both squared and
// no_floor cells.
TEST(RoomContents, AMissingCornerIsCutOutWhenItIsAtLeast4By4) {
    CellMap cut, holes;
    cut.floor(0, 5, 31, 31).floor(0, 0, 26, 4);
    holes.floor(0, 6, 31, 31).floor(0, 0, 28, 5);
    const RoomPiece cut_piece = only_room(cut);
    EXPECT_EQ(cut_piece.squared, 0);
    EXPECT_EQ(floor_at(cut_piece, 31, 0), 0);
    EXPECT_EQ(floor_at(cut_piece, 26, 0), 1);
    EXPECT_EQ(cut_piece.no_floor, 0);
    const RoomPiece hole_piece = only_room(holes);
    EXPECT_GT(hole_piece.squared, 0);
    EXPECT_EQ(floor_at(hole_piece, 31, 0), 1);
    EXPECT_GT(hole_piece.no_floor, 0);
}

// The floor ends at column 31. A desk with its corner at column 32 lies wholly beside the room and
// is taken, counted once as furniture and once in categories[1]. At column 33 it is left out.
TEST(RoomContents, FurnitureIsTakenOnlyWhenAllOfItLiesByTheRoom) {
    for (const auto& [corner, taken] : {std::pair{32, true}, {33, false}}) {
        CellMap map;
        map.floor(0, 0, 31, 31).item(shape::desk, corner, 10);
        const RoomPiece piece = only_room(map);
        EXPECT_EQ(holds(piece, shape::desk), taken) << corner;
        EXPECT_EQ(piece.furniture, taken ? 1 : 0) << corner;
        EXPECT_EQ(piece.categories[1], taken ? 1 : 0) << corner;
    }
}

// The floor starts at column 4. A picture at column 3 has the room's cell just past it and is
// taken, while one at column 2 is not.
TEST(RoomContents, APictureOnTheWallIsTakenWhenTheCellPastItIsInTheRoom) {
    for (const auto& [column, taken] : {std::pair{3, true}, {2, false}}) {
        CellMap map;
        map.floor(4, 0, 35, 31).item(shape::picture, column, 10, 40);
        const RoomPiece piece = only_room(map);
        EXPECT_EQ(holds(piece, shape::picture), taken) << column;
        EXPECT_EQ(piece.furniture, 0) << "a raised thin item is never counted";
    }
}

// The floor piece at column 39 lies past the posts, so it is not taken whole. Only quarters
// carrying floor come in. With x = 639 and y = 255, these are the quarters at x - 128, at y and y
// - 128, which lie in column 31.
TEST(RoomContents, AFloorPieceHalfOutsideGivesTheQuartersThatCarryFloor) {
    CellMap map;
    map.floor(0, 0, 31, 31).posts(32, 0, 32, 15).item(shape::floor_piece, 39, 15);
    const RoomPiece piece = only_room(map);
    EXPECT_FALSE(holds(piece, shape::floor_piece));
    std::vector<std::pair<std::int32_t, std::int32_t>> quarters;
    for (const MapItem& item : piece.items)
        if (item.shape == shape::quarter) quarters.emplace_back(item.x, item.y);
    const std::int32_t x = 39 * 16 + 15, y = 15 * 16 + 15;
    EXPECT_EQ(quarters, (std::vector<std::pair<std::int32_t, std::int32_t>>{{x - 128, y}, {x - 128, y - 128}}));
}

TEST(RoomContents, OnlyTheClassNamedExactlyAlarmboxIsAnAlarmBox) {
    // The name is matched exactly: ALARMBOX2 gives no box, and only ALARMBOX gives one.
    for (const auto& [name, boxes] : {std::pair{"ALARMBOX2", 0}, {"ALARMBOX", 1}}) {
        CellMap map;
        map.floor(0, 0, 31, 31).item(shape::alarm, 10, 10);
        GameData data = map.data();
        data.class_names[shape::alarm] = name;
        const auto pieces = extract_rooms(data, 1, 0, 256, 1100);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0].alarm_boxes, boxes) << name;
    }
}

TEST(RoomContents, ALinkIsListedOnlyWhenAllItsCodedItemsLieInThePiece) {
    CellMap inside, outside;
    // Both items carry code 5 as their last argument. In outside, the switch at (60, 60) lies off
    // the floor, so the link is dropped.
    inside.floor(0, 0, 31, 31).item(shape::alarm, 10, 10, 0, 5).item(shape::switch_box, 12, 10, 0, 5);
    outside.floor(0, 0, 31, 31).item(shape::alarm, 10, 10, 0, 5).item(shape::switch_box, 60, 60, 0, 5);
    EXPECT_EQ(only_room(inside).links, std::vector<std::uint8_t>{5});
    EXPECT_TRUE(only_room(outside).links.empty());
}

TEST(RoomContents, ALongWallWithTheRoomBehindItGivesWallOpenings) {
    CellMap map;
    // A 16-cell wall at row 10 gives an opening on each face, 256 units wide (80 to 336), along y
    // 160 and 176, both marked as found across a wall.
    map.floor(0, 0, 31, 31).item(shape::wall_x16, 20, 10);
    const RoomPiece piece = only_room(map);
    EXPECT_EQ(piece.openings,
              (std::vector<Opening>{{.side = 0, .from = 80, .to = 336, .line = 176, .from_wall = 1},
                                    {.side = 2, .from = 80, .to = 336, .line = 160, .from_wall = 1}}));
    CellMap near_edge;
    near_edge.floor(0, 0, 31, 31).item(shape::wall_x16, 20, 5);
    EXPECT_EQ(only_room(near_edge).openings.size(), 1u) << "only 5 region cells above it";
}

// The default piece, whose border is 0, prints every percentage as 0%. For the second piece, 3 of
// 8 open border cells truncate to 37%, and 1 of 8 railings to 12%. categories {2, 0, 1, 0} print
// as storage 2 and machines 1, and the zero entries are left out.
TEST(RoomContents, DescribeGivesTheCountsThatAreNotZero) {
    EXPECT_EQ(RoomPiece{}.describe(),
              "map 0 (0..0, 0..0, z 0) 0 x 0, 0 openings, 0 NPCs, 0 items, open border 0% (railings 0%), furniture 0");
    // The size printed is x1 - x0 by y1 - y0: 512 x 256.
    RoomPiece piece{.map = 1, .z = 96, .x0 = 16, .y0 = 32, .x1 = 528, .y1 = 288};
    piece.border = 8;
    piece.open_border = 3;
    piece.railings = 1;
    piece.furniture = 4;
    piece.categories = {2, 0, 1, 0};
    piece.squared = 7;
    piece.lasers = 2;
    piece.npcs = 3;
    piece.openings.resize(2);
    EXPECT_EQ(piece.describe(),
              "map 1 (16..528, 32..288, z 96) 512 x 256, 2 openings, 3 NPCs, 0 items, open border 37% (railings 12%), "
              "furniture 4, storage 2, machines 1, squared 7%, lasers 2");
}

}  // namespace
}  // namespace halvrost::editor::gen
