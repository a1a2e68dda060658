/*
 * Tests for the mission NPC step. facing turns a point and an aim into one of eight directions,
 * and guard_npc_type counts a map's monster eggs to choose a guard kind. guard_candidates lists
 * the points in a placed piece where a guard may stand. adjust_npcs rewrites the NPC egg pairs of
 * a built mission: it turns guards toward their room and records them in result.guards, and it
 * removes kinds it cannot use. The adjust_npcs tests make each pair with make_npc_eggs and change
 * it through read_npc_settings and write_npc_settings, pushing place before kind.
 */
#include "gen/mission_npcs.h"

#include <gtest/gtest.h>

#include "gen/npc_eggs.h"
#include "gen_fixtures.h"
#include "mission_fixtures.h"

namespace halvrost::editor::gen {
namespace {

using testing::map_item;
using testing::MissionFixture;
using testing::open_piece;

// Direction 0 points to -y, and the numbers run through +x (2), +y (4) and -x (6), with the odd
// numbers on the diagonals. An aim on the point itself gives 0. The last two cases put the
// boundary between 2 and 3 at a slope of one half: (100, 50) still gives 2, while (100, 51) gives
// 3.
TEST(Facing, EightDirectionsFromTheTable) {
    const Point3 at{1000, 1000, 0};
    const std::pair<Point3, std::int32_t> cases[] = {{{1100, 1000, 0}, 2}, {{900, 1000, 0}, 6},  {{1000, 1100, 0}, 4},
                                                     {{1000, 900, 0}, 0},  {{1100, 1100, 0}, 3}, {{900, 900, 0}, 7},
                                                     {{1100, 900, 0}, 1},  {{900, 1100, 0}, 5},  {{1000, 1000, 0}, 0},
                                                     {{1100, 1050, 0}, 2}, {{1100, 1051, 0}, 3}};
    for (const auto& [aim, direction] : cases) EXPECT_EQ(facing(at, aim), direction) << aim[0] << ", " << aim[1];
}

TEST(GuardNpcType, MostCommonGuardKindLowestOnTies) {
    GameData data;
    // The kind is read from eggs of frame 1, whose npc byte carries it.
    const auto kind = [](std::uint8_t type) {
        MapItem egg = map_item(monster_egg_shape, 100, 100);
        egg.frame = 1;
        egg.npc = type;
        return egg;
    };
    // Map 0 is left empty, so only map 1, the index passed below, holds eggs. Nine and eight tie
    // at three each, and the lower value wins.
    data.maps = {{}, {kind(9), kind(8), kind(9), kind(8), kind(9), kind(8), kind(2), kind(2), kind(2), kind(2)}};
    EXPECT_EQ(guard_npc_type(data, 1), 8) << "3 x 9 and 3 x 8; type 2 is no guard";
    data.maps[1].push_back(kind(9));
    EXPECT_EQ(guard_npc_type(data, 1), 9);
    // Only a type-2 egg and a plain egg from map_item remain, so nothing is counted. The expected
    // 4 is the same fallback that the missing map 7 gives.
    data.maps[1] = {kind(2), map_item(monster_egg_shape, 0, 0)};
    EXPECT_EQ(guard_npc_type(data, 1), 4);
    EXPECT_EQ(guard_npc_type(data, 7), 4) << "no such map";
}

// Candidates lie on odd cells, and each needs a 7 by 7 block of the piece around it. Column 3
// needs columns 0 to 6, so a 6-wide piece gives none and pieces 7 to 9 wide give column 3 only. A
// 10-wide piece adds column 5 (columns 2 to 8) but not column 7.
TEST(GuardCandidates, OddCellsWithA7x7SquareAwayFromAimAndAvoidedPoints) {
    const Placement at{.piece = 0, .dx = 100, .dy = 200};
    const Point3 far_aim{-10000, -10000, 0};
    for (std::int32_t width : {6, 7, 8, 10}) {
        const auto points = guard_candidates(open_piece(0, 0, width, 12), at, far_aim, {});
        std::set<std::int32_t> columns;
        // A candidate's x is dx + 32 + 16 × column, as the first point below shows (100 + 48 + 32
        // for column 3). This line undoes that to get the column.
        for (const Point3& p : points) columns.insert((p[0] - 100 - 32) / 16);
        const std::set<std::int32_t> expected = width == 6   ? std::set<std::int32_t>{}
                                                : width < 10 ? std::set<std::int32_t>{3}
                                                             : std::set<std::int32_t>{3, 5};
        EXPECT_EQ(columns, expected) << width << " wide";
    }
    const auto all = guard_candidates(open_piece(0, 0, 7, 12), at, far_aim, {});
    ASSERT_EQ(all.size(), 3u) << "rows 3, 5 and 7 of 12";
    EXPECT_EQ(all[0], (Point3{100 + 48 + 32, 200 + 48 + 32, 0}));
    // With the first candidate itself as the aim, the other two lie only 32 and 64 units away in
    // y.
    const auto near_aim = guard_candidates(open_piece(0, 0, 7, 12), at, all[0], {});
    EXPECT_EQ(near_aim.size(), 0u) << "every one lies within 256 of the aim";
    // The avoided point is 111 units from all[1] along x only. It removes all[1] but keeps all[0]
    // and all[2], which are about 115 units away because of their 32-unit offset in y.
    const auto avoided = guard_candidates(open_piece(0, 0, 7, 12), at, far_aim, {{all[1][0] + 111, all[1][1], 0}});
    EXPECT_EQ(avoided, (std::vector<Point3>{all[0], all[2]}));
}

// The three pairs stand on y 2300 inside a room whose target is also on y 2300. They start from
// the same settings, so every change shows.
TEST(AdjustNpcs, GuardsFaceTheirRoomOthersStayAndUnusableKindsGo) {
    MissionFixture f({open_piece(0, 0, 40, 40)}, {step_role::contact});
    Result& result = f.build->result;
    result.rooms.push_back({.x0 = 1000, .y0 = 2000, .x1 = 1640, .y1 = 2640, .target = {1300, 2300, 0}});
    const auto add = [&](std::int32_t x, std::uint8_t type, std::uint8_t link) {
        auto [place, kind] = make_npc_eggs(x, 2300, 0, type, link);
        NpcSettings settings = read_npc_settings(place, kind);
        settings.starting_activity = 3;
        settings.activity_on_sight = 1;
        settings.activity_when_shot = 10;
        settings.appears_when_near = false;
        settings.lowest_difficulty = 3;
        write_npc_settings(place, kind, settings);
        result.items.push_back(place);
        result.items.push_back(kind);
    };
    add(1100, 8, 40);
    add(1200, 2, 41);
    add(1400, 20, 42);
    // A separate egg on link 42 with packed shape 1232; it should vanish together with the type-20
    // pair.
    MapItem other = map_item(monster_egg_shape, 1500, 2300, 0, 42);
    other.set_packed_shape(1232);
    result.items.push_back(other);
    // In this snapshot only the type-8 pair comes before the type-2 pair, so the type-2 pair sits
    // at indices 2 and 3 both before and after the call.
    const std::vector<MapItem> before = result.items;
    adjust_npcs(*f.build);
    ASSERT_EQ(result.items.size(), 4u) << "type 20 goes with every 1232 of its link";
    // The type-8 egg at x 1100 is the guard. Its starting and sight activities are replaced, the
    // shot activity 10 is kept, and appears_when_near is switched on.
    const NpcSettings guard = read_npc_settings(result.items[0], result.items[1]);
    EXPECT_EQ(guard.direction, 2) << "toward the target at +x";
    EXPECT_EQ(guard.starting_activity, 8);
    EXPECT_EQ(guard.activity_on_sight, 5);
    EXPECT_EQ(guard.activity_when_shot, 10);
    EXPECT_TRUE(guard.appears_when_near);
    ASSERT_EQ(result.guards.size(), 1u);
    const Guard& g = result.guards[0];
    EXPECT_EQ(g.room, 0);
    EXPECT_EQ((std::array{g.x, g.y, g.npc_type, g.lowest_difficulty, g.facing}), (std::array{1100, 2300, 8, 3, 2}));
    EXPECT_EQ(g.link, 40);
    // The type-2 pair keeps its quality, npc and map bytes unchanged.
    for (std::size_t i = 2; i < 4; ++i) {
        EXPECT_EQ(result.items[i].quality, before[i].quality);
        EXPECT_EQ(result.items[i].npc, before[i].npc);
        EXPECT_EQ(result.items[i].map, before[i].map);
    }
}

// The sight activity 10 is kept. The shot activity 3 is replaced by that sight activity.
TEST(AdjustNpcs, AShotActivityThatIsNoReactionFollowsTheNewSightActivity) {
    MissionFixture f({open_piece(0, 0, 40, 40)}, {step_role::contact});
    Result& result = f.build->result;
    // This room has no target, so the facing is not aimed at one. From the NPC at (1100, 2100),
    // the expected 3 points toward +x and +y.
    result.rooms.push_back({.x0 = 1000, .y0 = 2000, .x1 = 1640, .y1 = 2640});
    auto [place, kind] = make_npc_eggs(1100, 2100, 0, 9, 40);
    NpcSettings settings = read_npc_settings(place, kind);
    settings.activity_on_sight = 10;
    settings.activity_when_shot = 3;
    write_npc_settings(place, kind, settings);
    result.items = {place, kind};
    adjust_npcs(*f.build);
    const NpcSettings after = read_npc_settings(result.items[0], result.items[1]);
    EXPECT_EQ(after.activity_on_sight, 10);
    EXPECT_EQ(after.activity_when_shot, 10);
    EXPECT_EQ(after.direction, 3) << "toward the floor's centre";
}

}  // namespace
}  // namespace halvrost::editor::gen
