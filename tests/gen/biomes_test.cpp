/*
 * Checks build_biomes on a hand-built GameData. BiomeFixture fills a 40-entry type-flag table with
 * a floor, two 16-cell walls, a one-cell post, a glob egg and a wall piece whose class has code.
 * Its add appends a glob and places it with an egg item on a chosen map. Each test calls corner or
 * add until it reaches the glob counts it needs, then runs build_biomes with a darkness predicate
 * and checks which biomes survive and their counts, floors, walls, far walls and maps. Describe is
 * checked on a hand-filled Biome, and the last test runs on the in-memory generator kit.
 */
#include "gen/biomes.h"

#include <gtest/gtest.h>

#include "gen/game_data.h"
#include "gen_fixtures.h"

namespace halvrost::editor::gen {
namespace {

// Shape numbers index data.type_flags, and the fixture gives each one its record.
constexpr std::uint16_t floor_shape = 1;
constexpr std::uint16_t wall_x = 2;  // 16 cells along x
constexpr std::uint16_t wall_y = 3;  // 16 cells along y
constexpr std::uint16_t post = 4;
constexpr std::uint16_t egg = 5;
constexpr std::uint16_t scripted_wall = 6;  // a wall piece by its flags, but its class has code
// Every shape from 10 up to 39 gets a floor record, so a test can use up to thirty distinct floor
// shapes.
constexpr std::uint16_t first_extra_floor = 10;

// Darkness predicate for build_biomes that reports no piece as dark, so frame choice rests on
// counts alone.
const auto never_dark = [](Piece) { return false; };

// Globs placed by map 1 (or another map) over a small shape table.
struct BiomeFixture {
    // Handed to build_biomes as is; tests also edit it directly, e.g. popping an egg from maps[1].
    GameData data;

    BiomeFixture() {
        // Forty records cover every shape a test names; StrongestTwelve goes up to
        // first_extra_floor + 12.
        data.type_flags.resize(40);
        data.type_flags[floor_shape] = testing::floor_info();
        data.type_flags[wall_x] = testing::shape_info(16, 1, 12);
        data.type_flags[wall_y] = testing::shape_info(1, 16, 12);
        data.type_flags[post] = testing::shape_info(1, 1, 12);
        // Map items of this shape place a glob; add stores the glob number in their quality.
        data.type_flags[egg] = testing::shape_info(0, 0, 0, shape_flag::not_drawn, family::glob_egg);
        data.type_flags[scripted_wall] = testing::shape_info(16, 1, 12);
        for (std::size_t s = first_extra_floor; s < 40; ++s) data.type_flags[s] = testing::floor_info();
        data.has_code.assign(40, false);
        // Only scripted_wall's class has code.
        data.has_code[scripted_wall] = true;
        // Glob 0 stays empty, so the first glob that add appends gets number 1.
        data.globs.resize(1);
        // Maps 0 to 7 exist, so the map given to add or corner must lie in that range, since add
        // indexes without a check.
        data.maps.resize(8);
    }

    // A glob of the floor piece, both 16-cell walls and a post at (post_x, 3), placed by `map`.
    std::uint16_t corner(Piece floor, std::uint8_t post_x = 3, std::int32_t map = 1) {
        // The floor sits at the glob origin, the x wall at (127, 3), the y wall at (3, 127) and
        // the post at (post_x, 3). StrengthAndBothOneCellPieces passes 200 as post_x so that the
        // post no longer counts as the 1-cell piece along y.
        return add({{.shape = floor.shape, .frame = floor.frame},
                    {.x = 127, .y = 3, .shape = wall_x},
                    {.x = 3, .y = 127, .shape = wall_y},
                    {.x = post_x, .y = 3, .shape = post}},
                   map);
    }

    // Returns the new glob's index in data.globs. The cast to 16 bits holds for the few dozen
    // globs these tests make.
    std::uint16_t add(std::vector<GlobItem> items, std::int32_t map = 1) {
        data.globs.push_back(std::move(items));
        const auto number = static_cast<std::uint16_t>(data.globs.size() - 1);
        // The egg at the map origin whose quality is the glob number makes the glob count as
        // placed; OnlyPlacedGlobs removes it again to unplace one.
        data.maps[static_cast<std::size_t>(map)].push_back(testing::map_item(egg, 0, 0, 0, number));
        return number;
    }
};

// Twelve identical corner globs form a biome and eleven do not. Twenty globs without a post at x 3
// form none, so the 1-cell piece along y is needed as well as the one along x.
TEST(Biomes, StrengthAndBothOneCellPieces) {
    struct Case {
        const char* what;
        int globs;
        std::uint8_t post_x;
        std::size_t biomes;
    } cases[] = {
        {"strength 11", 11, 3, 0},
        {"strength 12", 12, 3, 1},
        {"no 1-cell piece along y on side 0", 20, 200, 0},
    };
    // Each case starts from a fresh fixture, so glob counts do not carry over between cases.
    for (const auto& c : cases) {
        BiomeFixture fixture;
        for (int i = 0; i < c.globs; ++i) fixture.corner({floor_shape, 0}, c.post_x);
        const auto biomes = build_biomes(fixture.data, never_dark);
        ASSERT_EQ(biomes.size(), c.biomes) << c.what;
        if (c.biomes == 0) continue;
        EXPECT_EQ(biomes[0].count, c.globs);
        const Piece post_piece{post, 0};
        // walls is indexed by orientation (0 along x, 1 along y) and then by size. The one-cell
        // post fills size 0 of both orientations, the 16-cell walls fill size 4, and a size with
        // no piece, such as 2 here, keeps shape 0.
        EXPECT_EQ(biomes[0].walls[0][0], post_piece);
        EXPECT_EQ(biomes[0].walls[1][0], post_piece);
        EXPECT_EQ(biomes[0].walls[0][4], (Piece{wall_x, 0}));
        EXPECT_EQ(biomes[0].walls[1][4], (Piece{wall_y, 0}));
        EXPECT_EQ(biomes[0].walls[0][2].shape, 0);
        // Map 1 is listed once, however many of its globs were counted.
        EXPECT_EQ(biomes[0].maps, (std::vector<std::int32_t>{1}));
    }
}

// Frames 0 and 3 of one floor shape join into one biome with 7 + 9 = 16 globs. The floors list,
// the chosen floor and the maps list all put the 9-glob frame and its map 2 first.
TEST(Biomes, FloorsOfOneShapeJoinAndCountsAdd) {
    BiomeFixture fixture;
    for (int i = 0; i < 7; ++i) fixture.corner({floor_shape, 0});
    for (int i = 0; i < 9; ++i) fixture.corner({floor_shape, 3}, 3, 2);
    // Seen with a 16-cell x wall only: no candidate of its own.
    for (int i = 0; i < 20; ++i) fixture.add({{.shape = first_extra_floor}, {.x = 127, .y = 3, .shape = wall_x}});
    // The 20 extra-floor globs lack a y wall and a post, so they give no second biome.
    const auto biomes = build_biomes(fixture.data, never_dark);
    ASSERT_EQ(biomes.size(), 1u);
    EXPECT_EQ(biomes[0].count, 16);
    EXPECT_EQ(biomes[0].floors, (std::vector<Piece>{{floor_shape, 3}, {floor_shape, 0}}));
    EXPECT_EQ(biomes[0].floor, (Piece{floor_shape, 3}));
    EXPECT_EQ(biomes[0].maps, (std::vector<std::int32_t>{2, 1}));
}

// Thirteen floor shapes reach the strength threshold, and only twelve biomes are kept: sorted by
// count they run 23, 22, 21, 20, 20, 19 and so on down to 13, and the weakest, 12, is dropped. The
// two shapes of 20 (f = 1 and f = 3) land at indexes 3 and 4 in their key order.
TEST(Biomes, StrongestTwelveInKeyOrderOnTies) {
    BiomeFixture fixture;
    const int strengths[] = {12, 20, 13, 20, 14, 15, 16, 17, 18, 19, 21, 22, 23};
    for (std::uint16_t f = 0; f < 13; ++f)
        for (int i = 0; i < strengths[f]; ++i) fixture.corner({static_cast<std::uint16_t>(first_extra_floor + f), 0});
    const auto biomes = build_biomes(fixture.data, never_dark);
    ASSERT_EQ(biomes.size(), 12u);
    EXPECT_EQ(biomes[0].count, 23);
    EXPECT_EQ(biomes[11].count, 13);
    EXPECT_EQ(biomes[3].floor.shape, first_extra_floor + 1);  // the two of 20 keep their key order
    EXPECT_EQ(biomes[4].floor.shape, first_extra_floor + 3);
}

// The far x wall is seen five times in light frame 2 and twice in dark frame 6. With is_dark, the
// dark frame wins despite being rarer; with never_dark, the more common frame 2 is chosen.
TEST(Biomes, FarFramesPreferDark) {
    BiomeFixture fixture;
    for (int i = 0; i < 12; ++i) fixture.corner({floor_shape, 0});
    // The x wall seen from its far side (y offset 200): light frame 2 five times, dark frame 6 twice.
    for (int i = 0; i < 7; ++i)
        fixture.add(
            {{.shape = floor_shape}, {.x = 127, .y = 200, .shape = wall_x, .frame = std::uint8_t(i < 5 ? 2 : 6)}});
    const auto is_dark = [](Piece piece) { return piece.frame == 6; };
    const auto biomes = build_biomes(fixture.data, is_dark);
    ASSERT_EQ(biomes.size(), 1u);
    EXPECT_EQ(biomes[0].far_walls[0][4], (Piece{wall_x, 6}));
    // Without any far-side sighting, far_walls falls back to the near y wall and its frame.
    EXPECT_EQ(biomes[0].far_walls[1][4], (Piece{wall_y, 0}));  // never seen from its far side
    EXPECT_EQ(build_biomes(fixture.data, never_dark)[0].far_walls[0][4], (Piece{wall_x, 2}));
}

// Eleven corners are placed and a twelfth is not, so the strength stays at 11 until the last step
// places the twelfth on map 3.
TEST(Biomes, OnlyPlacedGlobsAndScriptlessPiecesCount) {
    BiomeFixture fixture;
    for (int i = 0; i < 11; ++i) fixture.corner({floor_shape, 0});
    const std::uint16_t unplaced = fixture.corner({floor_shape, 0});
    fixture.data.maps[1].pop_back();
    // Quality 0 names the empty glob 0.
    fixture.data.maps[1].push_back(testing::map_item(egg, 0, 0, 0, 0));    // quality 0 places nothing
    fixture.data.maps[1].push_back(testing::map_item(egg, 0, 0, 0, 999));  // past the glob list
    EXPECT_TRUE(build_biomes(fixture.data, never_dark).empty());

    // A glob whose x wall has code attests only the y wall.
    fixture.add({{.shape = floor_shape},
                 {.x = 127, .y = 3, .shape = scripted_wall},
                 {.x = 3, .y = 127, .shape = wall_y},
                 {.x = 3, .y = 3, .shape = post}});
    // Even with this glob added there is still no biome, so a glob whose x wall is taken from a
    // class with code does not bring the count to 12.
    EXPECT_TRUE(build_biomes(fixture.data, never_dark).empty());
    fixture.data.maps[3].push_back(testing::map_item(egg, 0, 0, 0, unplaced));
    EXPECT_EQ(build_biomes(fixture.data, never_dark).size(), 1u);
}

// Shapes are printed as three-digit upper-case hex, and wall frames are not printed. The maps list
// appears in parentheses only when non-empty, and only its first four entries are shown.
TEST(Biomes, Describe) {
    Biome biome;
    biome.floor = {0x1A2, 0};
    biome.walls[0][4] = {0xB3, 1};
    biome.walls[1][4] = {0xB4, 0};
    EXPECT_EQ(biome.describe(), "floor 0x1A2, walls 0x0B3 / 0x0B4");
    biome.maps = {3, 7};
    EXPECT_EQ(biome.describe(), "floor 0x1A2, walls 0x0B3 / 0x0B4 (maps 3 7)");
    biome.maps = {3, 7, 1, 9, 12, 40};
    EXPECT_EQ(biome.describe(), "floor 0x1A2, walls 0x0B3 / 0x0B4 (maps 3 7 1 9)");
}

// The kit's data gives three biomes ordered by strength: floor 204 first, then floor 20.
TEST(Biomes, GeneratorKitInMemory) {
    const GameData data = testing::kit_game_data();
    const auto biomes = build_biomes(data, never_dark);
    ASSERT_EQ(biomes.size(), 3u);
    EXPECT_EQ(biomes[0].floor.shape, 204);
    EXPECT_EQ(biomes[1].floor.shape, 20);
    // One biome with a single floor piece and every wall size, one with three floor pieces and only
    // 16-cell walls and posts.
    EXPECT_EQ(biomes[0].floors.size(), 1u);
    for (int o = 0; o < wall_orientations; ++o)
        for (int s = 0; s < wall_sizes; ++s) {
            EXPECT_NE(biomes[0].walls[o][s].shape, 0) << o << " " << s;
            EXPECT_NE(biomes[0].far_walls[o][s].shape, 0) << o << " " << s;
        }
    EXPECT_EQ(biomes[2].floors.size(), 3u);
    for (int o = 0; o < wall_orientations; ++o) {
        EXPECT_NE(biomes[2].walls[o][0].shape, 0);
        EXPECT_EQ(biomes[2].walls[o][2].shape, 0);
        EXPECT_NE(biomes[2].walls[o][4].shape, 0);
    }
}

}  // namespace
}  // namespace halvrost::editor::gen
