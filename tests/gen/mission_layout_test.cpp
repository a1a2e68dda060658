// The retries of lay_out_mission over stand-in stages, and the memo of room pieces it builds on.
#include "gen/mission_layout.h"

#include <gtest/gtest.h>

#include "gen/map_items.h"
#include "gen/room_extract.h"
#include "gen/room_piece_cache.h"
#include "gen/similar_maps.h"
#include "support/gen_kit.h"

namespace halvrost::editor::gen {
namespace {

// Records one call of the build stage, so tests can check the steps, seed and excluded pieces of
// each attempt.
struct Call {
    std::vector<MissionStep> steps;
    std::uint32_t seed = 0;
    PieceExclusions exclusions{};
};

// Stages whose builds give one room cut from (x0 10, y0 20, z 96) unless `rooms` is false, and
// whose checks give the next of `problems` (then pass), naming room 0.
struct FakeStages {
    bool rooms = true;
    std::vector<std::string> build_report{"built"};
    std::vector<std::string> problems{};
    std::vector<Call> calls{};
    std::size_t checks = 0;

    // The first lambda plays the build stage and records each call. The second plays the check and
    // sets the choice to room 0 only when it reports a problem.
    LayoutStages stages() {
        return {[this](const std::vector<MissionStep>& steps, const MissionOptions& options,
                       const PieceExclusions& exclusions) {
                    calls.push_back({steps, options.seed, exclusions});
                    Result result;
                    result.report = build_report;
                    if (rooms) result.rooms.push_back(Room{.source = {10, 20, 96}});
                    return result;
                },
                [this](const Result&, std::int32_t* choice) {
                    // Once past the end of problems, every check passes with an empty string.
                    const std::string problem = checks < problems.size() ? problems[checks] : "";
                    ++checks;
                    if (!problem.empty()) *choice = 0;
                    return problem;
                }};
    }
};

// Step 1 has no fallback parent (-1). Step 2 falls back from parent 1 to parent 0.
const std::vector<MissionStep> steps{{.role = step_role::arrival},
                                     {.role = step_role::contact, .parent = 0, .fallback_parent = -1},
                                     {.role = step_role::climax, .parent = 1, .fallback_parent = 0}};

TEST(LayOutMission, AttemptSeedsWrap) {
    // attempt_seed adds 7919 per attempt modulo 2^32. For example, 4294967295 plus 3 times 7919 is
    // 4294991052, which wraps to 23756.
    EXPECT_EQ(attempt_seed(4294967295u, 3), 23756u);
    EXPECT_EQ(attempt_seed(5, 0), 5u);
    EXPECT_EQ(attempt_seed(5, 39), 5u + 39u * 7919u);
}

TEST(LayOutMission, FailedAttemptsAreDrawnAgainAndTheirRoomsLeftOut) {
    // Two failing checks followed by a pass give three builds. The result carries a single "built"
    // line and then one "drawn again" line per failure.
    FakeStages fake{.problems = {"room 1 cannot be walked to", "the exit cannot be walked to"}};
    const Result result = lay_out_mission(steps, MissionOptions{.seed = 4294967295u}, fake.stages());
    EXPECT_EQ(result.report, (std::vector<std::string>{"built", "  layout drawn again: room 1 cannot be walked to",
                                                       "  layout drawn again: the exit cannot be walked to"}));
    ASSERT_EQ(fake.calls.size(), 3u);
    EXPECT_EQ(fake.calls[0].seed, 4294967295u);
    // The third call uses attempt 2: 4294967295 plus 15838 wraps to 15837.
    EXPECT_EQ(fake.calls[2].seed, 15837u);
    EXPECT_TRUE(fake.calls[0].exclusions.empty());
    // The first failure names room 0 through the check's choice, so the next attempt excludes that
    // room's source piece.
    EXPECT_EQ(fake.calls[1].exclusions, (PieceExclusions{{96, 10, 20}})) << "z, x0, y0 of the room's source";

    FakeStages first_time;
    EXPECT_EQ(lay_out_mission(steps, MissionOptions{}, first_time.stages()).report, std::vector<std::string>{"built"});
}

TEST(LayOutMission, AnAttemptWithoutRoomsIsRerunWithFallbackParents) {
    // With no rooms, every attempt fails. Each of the 40 attempts builds twice on the same seed,
    // first with the given parents and then with the fallbacks. That gives the 80 calls, plus one
    // "tried" line per attempt under the heading.
    FakeStages fake{.rooms = false, .build_report = {}};
    const Result result = lay_out_mission(steps, MissionOptions{.seed = 7}, fake.stages());
    EXPECT_TRUE(result.rooms.empty());
    ASSERT_EQ(result.report.size(), 41u);
    EXPECT_EQ(result.report[0], "no layout of the mission can be walked through: no layout");
    for (std::size_t i = 1; i < result.report.size(); ++i) EXPECT_EQ(result.report[i], "  tried: no layout");
    ASSERT_EQ(fake.calls.size(), 80u);
    for (std::size_t i = 0; i < fake.calls.size(); i += 2) {
        EXPECT_EQ(fake.calls[i].steps, steps);
        EXPECT_EQ(fake.calls[i + 1].seed, fake.calls[i].seed);
    }
    EXPECT_EQ(fake.calls[1].steps[1].parent, 0) << "no fallback: kept";
    EXPECT_EQ(fake.calls[1].steps[2].parent, 0) << "its fallback parent";

    // Every line of an attempt's report but the first is dropped; the last problem leads.
    FakeStages reported{.rooms = false, .build_report = {"no room for step 2", "ignored"}};
    const Result named = lay_out_mission(steps, MissionOptions{}, reported.stages());
    EXPECT_EQ(named.report.front(), "no layout of the mission can be walked through: no room for step 2");
    EXPECT_EQ(named.report.back(), "  tried: no room for step 2");
}

// The memo gives what the generator's own functions give, the first time and from memory.
TEST(RoomPieceCache, RemembersWhatExtractionAndSimilarMapsGive) {
    const GameData data = testing::kit_game_data_with_biomes();
    RoomPieceCache cache(data);
    // Compares pieces by description, cells, floor, openings and encoded items. Encoding leaves
    // out ids, so items parsed at different times still match.
    const auto same = [](const std::vector<RoomPiece>& a, const std::vector<RoomPiece>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].describe() != b[i].describe() || a[i].cells != b[i].cells || a[i].floor != b[i].floor ||
                a[i].openings != b[i].openings || encode_map_items(a[i].items) != encode_map_items(b[i].items))
                return false;
        return true;
    };
    // The first round fills the memo and the second reads it back; both rounds must match the
    // uncached functions.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(cache.similar(1), similar_maps(data, 1));
        for (std::int32_t map : {1, 2, 4})
            for (std::int32_t z : {0, 96})
                EXPECT_TRUE(same(cache.rooms(map, z, 256, 1100), extract_rooms(data, map, z, 256, 1100)))
                    << map << " " << z;
    }
    EXPECT_FALSE(cache.rooms(1, 0, 256, 1100).empty());
    // The same address shows that the memo hands back its stored vector rather than building a new
    // one.
    EXPECT_EQ(&cache.rooms(1, 0, 256, 1100), &cache.rooms(1, 0, 256, 1100));
    EXPECT_TRUE(same(gather_room_pieces(cache, 1), gather_room_pieces(data, 1)));
}

// A caller that changes one map's items and forgets it gets what the new items give, while the
// other maps' pieces stay remembered.
TEST(RoomPieceCache, ForgettingAChangedMapGivesItsNewPieces) {
    GameData data = testing::kit_game_data_with_biomes();
    RoomPieceCache cache(data);
    // Kept to show that forgetting map 1 leaves map 4's stored pieces at the same address.
    const std::vector<RoomPiece>* kept = &cache.rooms(4, 0, 256, 1100);
    ASSERT_FALSE(cache.rooms(1, 0, 256, 1100).empty());
    // Fills the memo for map 1 before its items change, so the later results must come from forget
    // rather than from a first build.
    ASSERT_FALSE(cache.gathered(1).empty());
    data.maps[1].clear();
    cache.forget(1);
    EXPECT_TRUE(cache.rooms(1, 0, 256, 1100).empty());
    EXPECT_EQ(cache.similar(1), similar_maps(data, 1));
    EXPECT_EQ(cache.gathered(1).size(), gather_room_pieces(data, 1).size());
    EXPECT_EQ(&cache.rooms(4, 0, 256, 1100), kept);
}

// The similar maps of a source are weighed again from a forgotten map's new items.
TEST(RoomPieceCache, ForgettingAChangedMapWeighsItAgain) {
    GameData data = testing::kit_game_data_with_biomes();
    RoomPieceCache cache(data);
    ASSERT_EQ(cache.similar(1), (std::vector<std::int32_t>{1, 2}));
    data.maps[2].clear();
    cache.forget(2);
    EXPECT_EQ(cache.similar(1), std::vector<std::int32_t>{1});
    // Restoring the items and forgetting again brings map 2 back among the similar maps.
    data.maps[2] = testing::kit_game_data().maps[2];
    cache.forget(2);
    EXPECT_EQ(cache.similar(1), (std::vector<std::int32_t>{1, 2}));
}

}  // namespace
}  // namespace halvrost::editor::gen
