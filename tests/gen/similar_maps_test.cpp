/*
 * Checks three steps of map comparison: expand_globs replaces glob eggs with their globs' items,
 * map_histogram gives the share of each floor or wall shape on a map, and similar_maps ranks other
 * maps by that histogram. tile_data builds small GameData with two floor shapes, a wall, a crate,
 * a glob egg and a floor of the BLACKOUT class. The bound test uses the kit data with two extra 64
 * KB globs to hit the item and cell limits exactly. The ranking test fixes the 0.75 threshold, the
 * result limit and the tie order.
 */
#include "gen/similar_maps.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "gen/game_data.h"
#include "gen_fixtures.h"
#include "sample-data/generator_kit_data.h"
#include "support/error_text.h"
#include "support/gen_kit.h"

namespace halvrost::editor::gen {
namespace {

constexpr std::uint16_t floor_a = 1;
constexpr std::uint16_t floor_b = 2;
constexpr std::uint16_t wall = 3;  // 16 cells along x
constexpr std::uint16_t crate_piece = 4;
constexpr std::uint16_t egg_piece = 6;
constexpr std::uint16_t blackout_floor = 7;  // a floor piece of a "BLACKOUT" class

// Ten shape entries cover every constant above; the egg shape is not drawn and belongs to the
// glob_egg family.
GameData tile_data(std::size_t maps) {
    GameData data;
    data.type_flags.resize(10);
    data.type_flags[floor_a] = data.type_flags[floor_b] = data.type_flags[blackout_floor] = testing::floor_info();
    data.type_flags[wall] = testing::shape_info(16, 1, 12);
    data.type_flags[crate_piece] = testing::shape_info(2, 2, 4);
    data.type_flags[egg_piece] = testing::shape_info(0, 0, 0, shape_flag::not_drawn, family::glob_egg);
    data.class_names.resize(10);
    data.class_names[blackout_floor] = "BLACKOUT";
    data.maps.resize(maps);
    return data;
}

// All tiles sit at the same point, because the histogram counts shapes, not positions.
std::vector<MapItem> tiles(std::initializer_list<std::uint16_t> shapes) {
    std::vector<MapItem> items;
    for (std::uint16_t shape : shapes) items.push_back(testing::map_item(shape, 100, 100));
    return items;
}

TEST(SimilarMaps, ExpandGlobs) {
    GameData data = tile_data(1);
    // Glob 0 is empty, and glob 1 holds a wall placed at (10, 20, 3) with frame 2 and a floor at
    // the origin.
    data.globs = {{}, {{.x = 10, .y = 20, .z = 3, .shape = wall, .frame = 2}, {.shape = floor_a}}};
    MapItem crate_item = testing::map_item(crate_piece, 7, 8, 9, 44);
    crate_item.id = 77;
    crate_item.contents.push_back(testing::map_item(floor_a, 1, 0));
    MapItem placing = testing::map_item(egg_piece, 1030, 520, 4, 1);
    placing.id = 5;
    placing.flags = 0x20;
    // An egg's quality picks its glob: quality 1 gives two items, quality 0 and quality 2 (past
    // the two globs) give none, and eggs never appear in the output, so 1 + 2 = 3 items come out.
    const std::vector<MapItem> items = {crate_item, placing, testing::map_item(egg_piece, 0, 0, 0, 0),
                                        testing::map_item(egg_piece, 0, 0, 0, 2)};

    const std::vector<MapItem> out = expand_globs(items, data, 1);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].id, 77);
    EXPECT_EQ(out[0].contents.size(), 1u);
    // The crate is not an egg and passes through unchanged, keeping its id, contents and quality.
    EXPECT_EQ(out[0].quality, 44);
    const MapItem& placed = out[1];
    EXPECT_EQ((std::array<std::int32_t, 6>{placed.id, placed.x, placed.y, placed.z, placed.shape, placed.frame}),
              (std::array<std::int32_t, 6>{0, 1024 + 21, 512 + 41, 7, wall, 2}));
    EXPECT_EQ((std::array<std::int32_t, 6>{placed.flags, placed.quality, placed.npc, placed.map, placed.next,
                                           static_cast<std::int32_t>(placed.contents.size())}),
              (std::array<std::int32_t, 6>{}));
    EXPECT_EQ(out[2].shape, floor_a);
    EXPECT_EQ(out[2].id, 0);
}

// A map's expansion gives at most 65535 items covering at most 1048576 cells, and is refused
// naming the map as soon as the next egg or item would pass either; a 64 KB glob holds 10,921 items.
TEST(SimilarMaps, ExpansionsPastTheirBoundsAreRefused) {
    GameData data = testing::kit_game_data();
    const std::uint16_t kit_largest = testing::kit_largest_glob(data);
    // Taken before the glob is added, the count is the new glob's index; each of its 10,921 items
    // covers one cell.
    const auto markers = static_cast<std::uint16_t>(data.globs.size());  // one cell each
    data.globs.emplace_back(testing::glob_items_in_64_kb);
    // Each item of this glob is a 16 x 16 floor tile, that is 256 cells.
    const auto tiles = static_cast<std::uint16_t>(data.globs.size());  // 16 x 16 cells each
    data.globs.push_back(testing::tile_glob_of_64_kb());
    const MapItem marker = testing::map_item(0, 100, 100),
                  tile = testing::map_item(sample::kit_shape::floor_a, 100, 100);
    const auto map = [](std::vector<MapItem> eggs, std::size_t more, const MapItem& item) {
        // The map lambda appends `more` copies of the item after the eggs.
        eggs.insert(eggs.end(), more, item);
        return eggs;
    };
    const auto eggs = [](std::uint16_t glob, std::size_t count) {
        return testing::glob_eggs_over_the_world(glob, count);
    };
    const std::string too_many = "map 7: its globs expand to more than 65535 items";
    const std::string too_wide = "map 7: its items and globs cover more than 1048576 cells";
    struct Case {
        const char* name;
        std::vector<MapItem> map;
        std::string error;
        std::size_t items;  // when not refused
    };
    const std::vector<Case> cases{
        {"items at the bound", map(eggs(markers, 6), 9, marker), "", 65535},
        {"one item more", map(eggs(markers, 6), 10, marker), too_many, 0},
        {"floor tiles at the bound", map({}, 4096, tile), "", 4096},
        {"one cell more", map(map({}, 4096, tile), 1, marker), too_wide, 0},
        {"a 4 KB map of 64 KB globs of floor tiles", eggs(tiles, 256), too_wide, 0},
        {"a 64 KB map of them", eggs(tiles, 4096), too_wide, 0},
        {"a 64 KB map of the kit's largest glob", eggs(kit_largest, 4096), too_wide, 0},
    };
    for (const Case& c : cases) {
        // items stays 0 when expand_globs throws, because the assignment never runs; an empty
        // error text means it returned.
        std::size_t items = 0;
        EXPECT_EQ(halvrost::testing::error_text([&] { items = expand_globs(c.map, data, 7).size(); }), c.error)
            << c.name;
        EXPECT_EQ(items, c.items) << c.name;
    }
}

TEST(SimilarMaps, HistogramOfFloorAndWallTiles) {
    GameData data = tile_data(3);
    // The crate and the BLACKOUT floor are not counted, so 4 tiles remain: floor_a 2/4, floor_b
    // 1/4 and wall 1/4.
    data.maps[1] = tiles({floor_a, floor_a, wall, crate_piece, blackout_floor, floor_b});
    data.maps[2] = tiles({blackout_floor, crate_piece});
    EXPECT_EQ(map_histogram(data, 1), (std::map<std::uint16_t, double>{{floor_a, 0.5}, {floor_b, 0.25}, {wall, 0.25}}));
    EXPECT_TRUE(map_histogram(data, 2).empty());
    // A map index below 0 or past the list gives an empty histogram rather than an error.
    EXPECT_TRUE(map_histogram(data, -1).empty());
    EXPECT_TRUE(map_histogram(data, 3).empty());
}

// A glob egg's tiles count as the expanded map holds them; eggs of quality 0 or past the glob list
// give none, and the egg itself is no tile.
TEST(SimilarMaps, HistogramCountsTheTilesOfGlobEggs) {
    GameData data = tile_data(2);
    // Glob 1 adds a wall, two floor_a and a crate. With the map's own floor_b, this gives the same
    // shares as expanding first.
    data.globs = {{}, {{.shape = wall}, {.shape = floor_a}, {.shape = crate_piece}, {.shape = floor_a}}};
    data.maps[1] = {testing::map_item(floor_b, 100, 100), testing::map_item(egg_piece, 512, 512, 0, 1),
                    testing::map_item(egg_piece, 0, 0, 0, 0), testing::map_item(egg_piece, 0, 0, 0, 2)};
    const MapHistogram expected{{floor_a, 0.5}, {floor_b, 0.25}, {wall, 0.25}};
    EXPECT_EQ(map_histogram(data, 1), expected);
    data.maps[1] = expand_globs(data.maps[1], data, 1);
    EXPECT_EQ(map_histogram(data, 1), expected);
}

TEST(SimilarMaps, ThresholdOrderAndLimits) {
    GameData data = tile_data(70);
    data.maps[1] = tiles({floor_a, floor_a, floor_a, wall});
    // 0.75 is still offered, so the threshold is inclusive, while 0.5 is dropped.
    data.maps[2] = tiles({floor_a, floor_a, floor_a, floor_b});  // S exactly 0.75
    data.maps[3] = tiles({floor_a, floor_a, floor_b, floor_b});  // S 0.5
    data.maps[4] = tiles({blackout_floor});
    // The asked-for map always comes first, even when nothing else qualifies or its index is past
    // the list.
    EXPECT_EQ(similar_maps(data, 1), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(similar_maps(data, 4), (std::vector<std::int32_t>{4}));
    EXPECT_EQ(similar_maps(data, 99), (std::vector<std::int32_t>{99}));

    // Equal to map 1 everywhere: maps 0 and 64 on are never offered, ties put the larger number first.
    for (std::size_t m = 0; m < data.maps.size(); ++m)
        if (m != 1) data.maps[m] = tiles({floor_a, floor_a, wall, floor_a});
    // At most four other maps follow the map itself. Map 0 and maps 64..69 are skipped, and among
    // equal scores the higher index comes first.
    EXPECT_EQ(similar_maps(data, 1), (std::vector<std::int32_t>{1, 63, 62, 61, 60}));
    data.maps[10] = tiles({wall, floor_a});  // every other map scores exactly 0.75 against it
    EXPECT_EQ(similar_maps(data, 10), (std::vector<std::int32_t>{10, 63, 62, 61, 60}));
}

TEST(SimilarMaps, GeneratorKit) {
    const GameData data = testing::kit_game_data();
    EXPECT_EQ(similar_maps(data, 1), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(similar_maps(data, 3), (std::vector<std::int32_t>{3}));
}

}  // namespace
}  // namespace halvrost::editor::gen
