/*
 * Tests wall building: fill_run lays the longest pieces a wall set offers along one run and leaves
 * gaps, and any remainder no piece fits, open; build_room_walls walls a room piece's floor edges.
 * Small helpers build a wall set from power-of-two lengths and reduce fill_run's items to shape
 * and position.
 */
#include "gen/mission_walls.h"

#include <gtest/gtest.h>

#include <set>

#include "mission_fixtures.h"

namespace halvrost::editor::gen {
namespace {

using testing::MissionFixture;
using testing::open_piece;

// A wall set with pieces of the given lengths (cells) along x, shape = 100 + length.
WallSet walls_of(std::initializer_list<int> lengths) {
    WallSet walls{};
    // Only power-of-two lengths land, in slot t where 1 << t equals the length, so 4 goes to slot
    // 2 as shape 104; other lengths are dropped.
    for (int length : lengths)
        for (int t = 0; t < wall_sizes; ++t)
            if ((1 << t) == length)
                walls[0][static_cast<std::size_t>(t)] = {static_cast<std::uint16_t>(100 + length), 0};
    return walls;
}

struct BuiltWall {
    std::uint16_t shape;
    std::int32_t along;
    bool operator==(const BuiltWall&) const = default;
};

std::vector<BuiltWall> run(const WallSet& walls, std::int32_t start, std::int32_t end, std::vector<WallGap> gaps = {}) {
    std::vector<MapItem> items;
    // Every item must lie on the fixed coordinate 500 passed in, so only shape and x are kept.
    fill_run(items, walls, 0, 500, start, end, 0, std::move(gaps));
    std::vector<BuiltWall> built;
    for (const MapItem& item : items) {
        EXPECT_EQ(item.y, 500);
        built.push_back({item.shape, item.x});
    }
    return built;
}

TEST(FillRun, LongestPiecesFirstAndRemaindersStayOpen) {
    const WallSet all = walls_of({1, 2, 4, 8, 16});
    // 25 cells of 16 units are 16 + 8 + 1, and x is each piece's last unit: 255, then 256 + 128 -
    // 1 = 383, then 384 + 16 - 1 = 399.
    EXPECT_EQ(run(all, 0, 25 * 16), (std::vector<BuiltWall>{{116, 255}, {108, 383}, {101, 399}})) << "25 cells";
    EXPECT_EQ(run(walls_of({8, 16}), 0, 30 * 16), (std::vector<BuiltWall>{{116, 255}, {108, 383}})) << "6 cells open";
    EXPECT_TRUE(run(WallSet{}, 0, 400).empty());
}

TEST(FillRun, ADoorGapOf96UnitsInA224UnitSpan) {
    const WallSet all = walls_of({1, 2, 4, 8, 16});
    const std::int32_t from = 1024, to = from + 224, centre = from + 112;
    // The gap spans 1088 to 1184 and leaves 64 units, four cells, on each side: one 4-cell piece
    // ending at 1087 and one ending at 1247.
    EXPECT_EQ(run(all, from, to, {{centre - 48, centre + 48}}), (std::vector<BuiltWall>{{104, from + 63}, {104, to - 1}}));
    // Gaps are sorted; one that ends before the run so far never sends it back.
    EXPECT_EQ(run(all, 0, 256, {{160, 192}, {16, 128}, {32, 64}}),
              (std::vector<BuiltWall>{{101, 15}, {102, 159}, {104, 255}}));
}

TEST(RoomWalls, ClosesEveryEdgeButWhereFloorGoesOnPastANarrowGap) {
    RoomPiece piece = open_piece(512, 512, 13, 10);
    for (std::int32_t r = 0; r < 10; ++r)
        for (std::int32_t c = 5; c < 8; ++c) piece.floor[static_cast<std::size_t>(c + 13 * r)] = 0;
    MissionFixture f({piece}, {step_role::arrival});
    build_room_walls(*f.build, 0);
    const std::int32_t top = 2000 + 512 - 1, bottom = 2000 + 512 + 9 * 16 + 31;
    std::set<std::int32_t> lines_along_y;
    std::int32_t cells_along_x = 0;
    for (const MapItem& item : f.build->result.items) {
        const auto wall = wall_kind(*f.data.info(item.shape));
        ASSERT_TRUE(wall);
        if (item.y == top || item.y == bottom)
            cells_along_x += 1 << wall->size;
        else
            lines_along_y.insert(item.x);
    }
    // Only the outer sides: x of the cell before column 0 and of column 12.
    EXPECT_EQ(lines_along_y, (std::set<std::int32_t>{1000 + 512 - 1, 1000 + 512 + 12 * 16 + 31}));
    EXPECT_EQ(cells_along_x, 2 * (5 + 5)) << "the top and bottom edges of both floor parts";
}

}  // namespace
}  // namespace halvrost::editor::gen
