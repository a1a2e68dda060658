/*
 * Tests how a piece's floor grid becomes runs of cells. floor_runs gives one run per stretch of
 * floor cells in a row. grown_floor_runs first grows each floor cell by one cell on every side,
 * then merges what overlaps. A second test checks that a PieceRuns built once over the source
 * map's pieces and reused gives assign_rooms the same placements and tested-cell counts as the raw
 * pieces.
 */
#include "gen/piece_runs.h"

#include <string>

#include <gtest/gtest.h>

#include "gen/mission_template.h"
#include "gen/random_stream.h"
#include "gen/room_assignment.h"
#include "support/gen_kit.h"

namespace halvrost::editor::gen {
namespace {

// A piece whose squared floor is drawn row by row, '#' for floor.
RoomPiece drawn_floor(const std::vector<std::string>& rows) {
    // The width comes from the first row, so every row must be as long. The floor is stored
    // row-major, with 1 for floor.
    RoomPiece piece{.width = static_cast<std::int32_t>(rows[0].size()),
                    .height = static_cast<std::int32_t>(rows.size())};
    for (const std::string& row : rows)
        for (const char cell : row) piece.floor.push_back(cell == '#' ? 1 : 0);
    return piece;
}

// Each run is {column, row, length}. For example, one cell at (0, 0) is {0, 0, 1} and grows to
// three runs of 3 starting at column -1, rows -1 to 1.
struct RunsCase {
    const char* name;
    std::vector<std::string> floor;
    CellRuns runs, grown;
};

TEST(PieceRuns, FloorAndGrownFloorRowByRow) {
    const RunsCase cases[] = {
        {"one cell", {"#"}, {{0, 0, 1}}, {{-1, -1, 3}, {-1, 0, 3}, {-1, 1, 3}}},
        {"gap closed by growing",
         {"#..#", "....", "#..."},
         {{0, 0, 1}, {3, 0, 1}, {0, 2, 1}},
         {{-1, -1, 6}, {-1, 0, 6}, {-1, 1, 6}, {-1, 2, 3}, {-1, 3, 3}}},
        {"three cells apart stay apart",
         {"#...#"},
         {{0, 0, 1}, {4, 0, 1}},
         {{-1, -1, 3}, {3, -1, 3}, {-1, 0, 3}, {3, 0, 3}, {-1, 1, 3}, {3, 1, 3}}},
        {"no floor", {"..", ".."}, {}, {}},
    };
    for (const RunsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RoomPiece piece = drawn_floor(c.floor);
        EXPECT_EQ(floor_runs(piece), c.runs);
        EXPECT_EQ(grown_floor_runs(piece), c.grown);
    }
}

// Runs kept from earlier searches over the same pieces, as a layout's attempts keep them, give
// the assignments that fresh runs give.
TEST(PieceRuns, KeptRunsGiveTheAssignmentsOfFreshOnes) {
    // Seed 0 comes again last, so a run of kept data that has already served other seeds is
    // checked too.
    const std::vector<RoomPiece> pieces = gather_room_pieces(testing::kit_game_data(), 1);
    PieceRuns kept(pieces);
    std::vector<std::uint8_t> occupancy;
    for (const std::uint32_t seed : {0u, 1u, 4u, 0u}) {
        SCOPED_TRACE(seed);
        const MissionOptions options{.seed = seed, .source_map = 1};
        const std::vector<MissionStep> steps = mission_template(seed);
        std::uint64_t fresh_random = seed_random(seed), kept_random = seed_random(seed);
        const RoomAssignment fresh = assign_rooms(pieces, steps, options, {}, fresh_random, occupancy);
        // The shared occupancy grid is cleared after each search, so the next search starts from
        // an empty grid, just as the fresh one did.
        clear_rooms(fresh, occupancy);
        const RoomAssignment again = assign_rooms(kept, steps, options, {}, kept_random, occupancy);
        clear_rooms(again, occupancy);
        ASSERT_TRUE(fresh.laid_out);
        ASSERT_EQ(again.placements.size(), fresh.placements.size());
        for (std::size_t i = 0; i < fresh.placements.size(); ++i) {
            EXPECT_EQ(again.placements[i].piece, fresh.placements[i].piece);
            EXPECT_EQ(again.placements[i].dx, fresh.placements[i].dx);
            EXPECT_EQ(again.placements[i].dy, fresh.placements[i].dy);
        }
        // Equal tested-cell counts show that the kept runs do the same work, not just reach the
        // same result.
        EXPECT_EQ(again.cells_tested, fresh.cells_tested);
    }
}

}  // namespace
}  // namespace halvrost::editor::gen
