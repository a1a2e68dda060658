#include "gen/room_assignment.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "gen/build_mission.h"
#include "gen/game_data.h"
#include "gen/map_items.h"
#include "gen/random_stream.h"
#include "gen/room_extract.h"
#include "gen/room_score.h"
#include "support/gen_kit.h"

namespace halvrost::editor::gen {
namespace {

// A well-furnished, walled piece of `columns` x `rows` cells at (x0, y0) with one 128-unit
// opening in the middle of every side.
RoomPiece square_piece(std::int32_t x0, std::int32_t y0, std::int32_t columns, std::int32_t rows) {
    RoomPiece piece{.map = 1, .x0 = x0, .y0 = y0, .x1 = x0 + columns * 16, .y1 = y0 + rows * 16};
    piece.width = columns;
    piece.height = rows;
    piece.cells.assign(static_cast<std::size_t>(columns) * rows, 1);
    piece.floor = piece.cells;
    piece.area = columns * rows;
    piece.border = 2 * (columns + rows);
    piece.furniture = columns * rows / 8;
    const std::int32_t mx = (piece.x0 + piece.x1) / 2, my = (piece.y0 + piece.y1) / 2;
    piece.openings = {{.side = 0, .from = mx - 64, .to = mx + 64, .line = piece.y0},
                      {.side = 1, .from = my - 64, .to = my + 64, .line = piece.x1},
                      {.side = 2, .from = mx - 64, .to = mx + 64, .line = piece.y1},
                      {.side = 3, .from = my - 64, .to = my + 64, .line = piece.x0}};
    return piece;
}

// `count` pieces of one size, and two small ones whose openings were all found across walls,
// which suit an extraction.
std::vector<RoomPiece> piece_set(std::int32_t columns, std::int32_t rows, std::int32_t count = 10) {
    std::vector<RoomPiece> pieces;
    for (std::int32_t i = 0; i < count; ++i) pieces.push_back(square_piece(1024 + 2048 * i, 2048, columns, rows));
    for (std::int32_t i = 0; i < 2; ++i) {
        pieces.push_back(square_piece(1024 + 2048 * i, 8192, 24, 24));
        for (Opening& opening : pieces.back().openings) opening.from_wall = 1;
    }
    return pieces;
}

RoomAssignment run(const std::vector<RoomPiece>& pieces, const std::vector<MissionStep>& steps, std::uint32_t seed,
                   const PieceExclusions& exclusions = {}, const LayoutBudget& budget = {}) {
    std::uint64_t random = seed_random(seed);
    std::vector<std::uint8_t> occupancy;
    return assign_rooms(pieces, steps, MissionOptions{.seed = seed, .source_map = 1, .budget = budget}, exclusions,
                        random, occupancy);
}

TEST(ScoreRoom, UsableOpeningsAreAtLeast96AndAtMost224UnlessAcrossAWall) {
    RoomPiece piece = square_piece(0, 0, 64, 64);
    piece.openings = {
        {.side = 0, .from = 0, .to = 95}, {.side = 0, .from = 0, .to = 96}, {.side = 0, .from = 0, .to = 225}};
    EXPECT_GE(score_room(piece, step_role::contact, 1), 0);
    EXPECT_EQ(score_room(piece, step_role::contact, 2), -1);
    piece.openings[2].from_wall = 1;
    EXPECT_GE(score_room(piece, step_role::contact, 2), 0);
}

TEST(ScoreRoom, RoleMinimumsAndRejections) {
    RoomPiece piece = square_piece(0, 0, 64, 64);  // 64 blocks
    piece.openings.clear();
    piece.furniture = 16;  // f = 4
    EXPECT_EQ(score_room(piece, step_role::contact, 0), 4 * 2 + 4096 / 64 + 20);
    EXPECT_EQ(score_room(piece, step_role::key_room, 0), -1) << "a key room needs f of 8";
    piece.furniture = 15;
    EXPECT_EQ(score_room(piece, step_role::contact, 0), -1);
    piece.furniture = 32;
    EXPECT_GE(score_room(piece, step_role::key_room, 0), 0);
    RoomPiece rejected = piece;
    rejected.open_border = rejected.border / 5 + 1;
    EXPECT_EQ(score_room(rejected, step_role::contact, 0), -1);
    rejected = piece;
    rejected.railings = rejected.border / 10 + 1;
    EXPECT_EQ(score_room(rejected, step_role::contact, 0), -1);
    rejected = piece;
    rejected.squared = 26;
    EXPECT_EQ(score_room(rejected, step_role::contact, 0), -1);
    rejected = piece;
    rejected.no_floor = 1;
    EXPECT_EQ(score_room(rejected, step_role::contact, 0), -1);
    RoomPiece small = square_piece(0, 0, 40, 40);  // 25 blocks
    EXPECT_EQ(score_room(small, step_role::climax, 0), -1);
    EXPECT_GE(score_room(small, step_role::behind_locked_door, 0), 0);
    RoomPiece crowded = piece;
    crowded.categories[3] = 9;  // capped at 5
    crowded.area = 0;
    EXPECT_EQ(score_room(crowded, step_role::arrival, 0), 8 * 2 - 4 * 5) << "a negative bonus makes it unsuited";
}

// Every pair of rooms keeps at least one free cell between their floors.
void expect_apart(const RoomAssignment& a) {
    for (std::size_t i = 0; i < a.placements.size(); ++i)
        for (std::size_t j = i + 1; j < a.placements.size(); ++j) {
            const RoomPiece& p = a.pieces[a.placements[i].piece];
            const RoomPiece& q = a.pieces[a.placements[j].piece];
            const std::int32_t px0 = p.x0 + a.placements[i].dx, py0 = p.y0 + a.placements[i].dy;
            const std::int32_t qx0 = q.x0 + a.placements[j].dx, qy0 = q.y0 + a.placements[j].dy;
            const bool apart = px0 + (p.x1 - p.x0) + 16 <= qx0 || qx0 + (q.x1 - q.x0) + 16 <= px0 ||
                               py0 + (p.y1 - p.y0) + 16 <= qy0 || qy0 + (q.y1 - q.y0) + 16 <= py0;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
}

// One room per step, the first at (16384, 16384), rooms apart, each joined to its parent, locked
// steps only from the parent's sides 0 and 3, door centres inside their spans; and the same layout
// again from the same seed.
void expect_laid_out(const std::vector<RoomPiece>& pieces, std::uint32_t seed) {
    const auto steps = mission_template(seed);
    const RoomAssignment a = run(pieces, steps, seed);
    ASSERT_TRUE(a.laid_out) << a.problem;
    ASSERT_EQ(a.placements.size(), steps.size());
    ASSERT_EQ(a.connections.size(), steps.size() - 1);
    const RoomPiece& first = a.pieces[a.placements[0].piece];
    EXPECT_EQ(first.x0 + a.placements[0].dx, 16384);
    EXPECT_EQ(first.y0 + a.placements[0].dy, 16384);
    expect_apart(a);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const Connection& c = a.connections[i - 1];
        EXPECT_EQ(c.room_a, steps[i].parent);
        EXPECT_EQ(c.room_b, static_cast<std::int32_t>(i));
        if (steps[i].locked) { EXPECT_TRUE(c.side == 0 || c.side == 3) << seed << " step " << i; }
        EXPECT_GE(c.door_centre - 48, c.span_from);
        EXPECT_LE(c.door_centre + 48, c.span_to);
    }
    const RoomAssignment again = run(pieces, steps, seed);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(again.placements[i].piece, a.placements[i].piece);
        EXPECT_EQ(again.placements[i].dx, a.placements[i].dx);
        EXPECT_EQ(again.placements[i].dy, a.placements[i].dy);
    }
}

// Seeds 0, 1 and 4 choose "demo", "crossing" and "two cards".
TEST(AssignRooms, PlacesEveryStepOfEachTemplate) {
    for (std::uint32_t seed : {0u, 1u, 4u}) {
        SCOPED_TRACE(seed);
        expect_laid_out(piece_set(64, 64), seed);
    }
}

TEST(AssignRooms, PlacesEveryStepOfEachTemplateOnTheKitsSourceMap) {
    const auto pieces = gather_room_pieces(testing::kit_game_data(), 1);
    for (std::uint32_t seed : {0u, 1u, 4u}) {
        SCOPED_TRACE(seed);
        expect_laid_out(pieces, seed);
    }
}

TEST(GatherRoomPieces, SimilarMapsWithoutNearDuplicates) {
    const GameData data = testing::kit_game_data();
    const auto pieces = gather_room_pieces(data, 1);
    const auto near = [](const RoomPiece& a, const RoomPiece& b) {
        return a.z == b.z && std::abs(a.x0 - b.x0) <= 64 && std::abs(a.y0 - b.y0) <= 64 &&
               std::abs(a.x1 - b.x1) <= 64 && std::abs(a.y1 - b.y1) <= 64;
    };
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (std::size_t j = i + 1; j < pieces.size(); ++j) EXPECT_FALSE(near(pieces[i], pieces[j])) << i << ", " << j;
    const auto map_2 = extract_rooms(data, 2, 0, 256, 1100);
    const auto from_map_2 = std::count_if(pieces.begin(), pieces.end(), [](const RoomPiece& p) { return p.map == 2; });
    EXPECT_EQ(static_cast<std::size_t>(from_map_2), map_2.size() - 1) << "map 2 has one room where map 1 has one";
}

TEST(AssignRooms, ExcludedPiecesAreNeverUsed) {
    const auto pieces = piece_set(64, 64);
    PieceExclusions exclusions;
    for (std::size_t i = 0; i < 4; ++i) exclusions.insert({pieces[i].z, pieces[i].x0, pieces[i].y0});
    const RoomAssignment a = run(pieces, mission_template(0), 0, exclusions);
    ASSERT_TRUE(a.laid_out) << a.problem;
    for (const Placement& p : a.placements) EXPECT_GE(p.piece, 4);
}

// A search that tried everything names the deepest step it reached; one that a budget stopped
// says so, for the step may well have had a room.
TEST(AssignRooms, TheFailureNamesTheDeepestStepAndHowManyPiecesSuitIt) {
    struct Case {
        const char* name;
        std::vector<RoomPiece> pieces;
        const char* problem;  // after "the mission's rooms cannot be laid out from map 1: "
    };
    const Case cases[] = {
        {"no pieces", {}, "no room for step 0 (arrival, 0 rooms suit it)"},
        // Six steps of "demo", four pieces for the five steps before the extraction.
        {"too few pieces", piece_set(40, 40, 4), "no room for step 4 (transit, 4 rooms suit it)"},
        // 40 x 40 cells is 25 blocks: too small for the climax, step 5; the search tries every
        // order of the five pieces before it until its cells run out.
        {"none for the climax", piece_set(40, 40, 5),
         "the room search stopped at its budget of 4000000 tested cells at step 5 (climax, 0 rooms suit it)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.pieces, mission_template(0), 0).problem,
                  std::string("the mission's rooms cannot be laid out from map 1: ") + c.problem)
            << c.name;
}

// A chain of contact rooms ending in a key room, which no piece of f below 8 suits: the search can
// only fail, after trying every chain, unless a budget stops it first.
std::vector<MissionStep> chain_to_a_key_room(std::int32_t contacts) {
    std::vector<MissionStep> steps{{.role = step_role::arrival, .parent = -1}};
    for (std::int32_t k = 1; k <= contacts; ++k) steps.push_back({.role = step_role::contact, .parent = k - 1});
    steps.push_back({.role = step_role::key_room, .parent = contacts});
    return steps;
}

// Pieces of 32 x 32 or 64 x 64 cells, f = 4, whose floor is a single cell (each test for room is
// cheap, so the calls run out first) or whole (each costs thousands of cells, so those run out).
std::vector<RoomPiece> unsuited_to_keys(std::int32_t columns, bool single_cell_floor) {
    std::vector<RoomPiece> pieces = piece_set(columns, columns);
    for (RoomPiece& piece : pieces) {
        piece.furniture = piece.area / 256;
        if (!single_cell_floor) continue;
        std::fill(piece.floor.begin(), piece.floor.end(), 0);
        piece.floor[piece.floor.size() / 2] = 1;
    }
    return pieces;
}

TEST(AssignRooms, AFailingSearchStopsAtItsBudgets) {
    struct Case {
        const char* name;
        std::vector<RoomPiece> pieces;
        std::int32_t contacts;
        bool calls_run_out;
        LayoutBudget budget;
    };
    const Case cases[] = {
        {"cheap tests: the calls", unsuited_to_keys(32, true), 3, true, {}},
        {"costly tests: the cells", unsuited_to_keys(64, false), 2, false, {}},
        {"cheap tests: lowered calls", unsuited_to_keys(32, true), 3, true, {.search_calls = 500}},
        {"costly tests: lowered cells", unsuited_to_keys(64, false), 2, false, {.search_cells = 100'000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RoomAssignment a = run(c.pieces, chain_to_a_key_room(c.contacts), 3, {}, c.budget);
        EXPECT_FALSE(a.laid_out);
        const std::int32_t calls = c.budget.search_calls;
        const std::uint64_t cells = c.budget.search_cells;
        const std::string budget = c.calls_run_out ? std::to_string(calls) + " calls" : std::to_string(cells) + " tested cells";
        EXPECT_TRUE(a.problem.starts_with("the mission's rooms cannot be laid out from map 1: the room search stopped at "
                                          "its budget of " + budget + " at step "))
            << a.problem;
        if (c.calls_run_out) {
            EXPECT_GT(a.calls, calls);
            EXPECT_LT(a.calls, calls + 200) << "only the open loops finish, without going deeper";
            EXPECT_LE(a.cells_tested, cells);
        } else {
            EXPECT_GT(a.cells_tested, cells);
            EXPECT_LT(a.cells_tested, cells + 2 * 66 * 66) << "one test past it at most";
            EXPECT_LT(a.calls, calls);
        }
    }
}

TEST(AssignRooms, NoStepsLayNoMission) {
    EXPECT_EQ(run(piece_set(64, 64), {}, 0).problem,
              "the mission's rooms cannot be laid out from map 1: no room for step 0 (?, 0 rooms suit it)");
}

TEST(AssignRooms, AStepWhoseParentComesLaterFindsNoRoom) {
    std::vector<MissionStep> steps = mission_template(0);
    steps[1].parent = 3;
    EXPECT_FALSE(run(piece_set(64, 64), steps, 0).laid_out);
}

TEST(BuildMission, RoomsRecordTheirSourcePieces) {
    GameData data;
    std::vector<std::uint8_t> occupancy;
    const Result none = build_mission(data, mission_template(0), MissionOptions{.source_map = 1}, {}, occupancy);
    EXPECT_TRUE(none.rooms.empty());
    EXPECT_EQ(none.report, std::vector<std::string>{"the mission's rooms cannot be laid out from map 1: no room for "
                                                    "step 0 (arrival, 0 rooms suit it)"});
    EXPECT_EQ(occupancy.size(), 2048u * 2048u);
}

// One grid kept over many builds, as a layout's attempts keep it, gives the levels fresh grids
// give and goes back clear after each, laid out or not.
TEST(BuildMission, AKeptGridGoesBackClear) {
    const GameData data = testing::kit_game_data_with_biomes();
    std::vector<std::uint8_t> kept;
    std::int32_t laid_out = 0;
    for (const std::uint32_t seed : {0u, 1u, 4u}) {
        SCOPED_TRACE(seed);
        const MissionOptions options{.seed = seed, .source_map = 1, .map = 4, .next_map = 4};
        std::vector<std::uint8_t> fresh;
        const Result alone = build_mission(data, mission_template(seed), options, {}, fresh);
        const Result again = build_mission(data, mission_template(seed), options, {}, kept);
        laid_out += alone.rooms.empty() ? 0 : 1;
        EXPECT_EQ(encode_map_items(again.items), encode_map_items(alone.items));
        EXPECT_EQ(std::count(kept.begin(), kept.end(), 0), static_cast<std::ptrdiff_t>(kept.size()));
    }
    EXPECT_GT(laid_out, 0);
}

}  // namespace
}  // namespace halvrost::editor::gen
