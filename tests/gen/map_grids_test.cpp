/*
 * Checks map_grids, which turns map items into a grid of 16-unit cells marking floor, walkable and
 * passage cells, and the shape-kind helpers beside it. grid_data supplies a small GameData with
 * sizes, class names and code flags for each special case. The tests look at one cell under a
 * single item on a floor of tiles, at how footprints are clipped and how far the grid reaches, at
 * the refusal of items spread past the world's width, and at which shapes and class names count as
 * passages, categories and guns.
 */
#include "gen/map_grids.h"

#include <gtest/gtest.h>

#include "gen/game_data.h"
#include "gen/shape_kinds.h"
#include "gen_fixtures.h"
#include "support/error_text.h"

namespace halvrost::editor::gen {
namespace {

constexpr std::uint16_t tile = 1;        // 2 x 2 x 0 solid
constexpr std::uint16_t crate = 2;       // 2 x 2 x 5 solid
constexpr std::uint16_t door = 70;       // a passage shape, 1 x 2 x 12
constexpr std::uint16_t blackout = 3;    // floor tile of a "BLACKOUT" class
constexpr std::uint16_t black = 4;       // "BLACK"
constexpr std::uint16_t blac = 10;       // "BLAC"
constexpr std::uint16_t death_pit = 6;   // "DEATHPIT" with code
constexpr std::uint16_t death_mark = 7;  // "DEATHPIT" without code
constexpr std::uint16_t flat = 8;        // footprint 0 x 0
constexpr std::uint16_t cloth = 9;       // not solid

// Shapes get sizes in an 80-slot table, the special tiles a class name and one DEATHPIT code;
// shape 200, used below, lies past the table.
GameData grid_data() {
    GameData data;
    data.type_flags.resize(80);
    for (std::uint16_t s : {tile, blackout, black, blac, death_pit, death_mark})
        data.type_flags[s] = testing::shape_info(2, 2, 0);
    data.type_flags[crate] = testing::shape_info(2, 2, 5);
    data.type_flags[door] = testing::shape_info(1, 2, 12);
    data.type_flags[flat] = testing::shape_info(0, 0, 4);
    data.type_flags[cloth] = testing::shape_info(2, 2, 4, 0);
    data.class_names.resize(80);
    data.class_names[blackout] = "BLACKOUT";
    data.class_names[black] = "BLACK";
    data.class_names[blac] = "BLAC";
    data.class_names[death_pit] = data.class_names[death_mark] = "DEATHPIT";
    data.has_code.assign(80, false);
    data.has_code[death_pit] = true;
    return data;
}

TEST(MapGrids, CellsOfOneItemOnAFloor) {
    // Tops within 9 units of level 0, above or below, count as floor and at 10 do not; a crate
    // blocks walking when based as high as 79 but not from 80; a door 2 above is a passage, at 9
    // above it only blocks; BLACKOUT, BLACK and a DEATHPIT with code are no floor while BLAC and a
    // DEATHPIT without code are; items with no footprint, not solid or with no shape record leave
    // the cell as the floor made it.
    struct Case {
        const char* what;
        MapItem item;
        bool on_floor;                  // a plain tile also covers cell (5, 5)
        bool floor, walkable, passage;  // of cell (5, 5)
    } cases[] = {
        {"tile top 9 above", testing::map_item(tile, 95, 95, 9), false, true, true, false},
        {"tile top 10 above", testing::map_item(tile, 95, 95, 10), false, false, false, false},
        {"tile top 9 below", testing::map_item(tile, 95, 95, -9), false, true, true, false},
        {"crate on the floor", testing::map_item(crate, 95, 95, 0), true, true, false, false},
        {"crate based at 79", testing::map_item(crate, 95, 95, 79), true, true, false, false},
        {"crate based at 80", testing::map_item(crate, 95, 95, 80), true, true, true, false},
        {"door 2 above", testing::map_item(door, 95, 95, 2), true, true, false, true},
        {"door 9 above blocks", testing::map_item(door, 95, 95, 9), true, true, false, false},
        {"BLACKOUT tile", testing::map_item(blackout, 95, 95), false, false, false, false},
        {"BLACK tile", testing::map_item(black, 95, 95), false, false, false, false},
        {"BLAC tile", testing::map_item(blac, 95, 95), false, true, true, false},
        {"DEATHPIT with code", testing::map_item(death_pit, 95, 95), false, false, false, false},
        {"DEATHPIT without code", testing::map_item(death_mark, 95, 95), false, true, true, false},
        {"no footprint", testing::map_item(flat, 95, 95, 0), true, true, true, false},
        {"not solid", testing::map_item(cloth, 95, 95, 0), true, true, true, false},
        {"past the shape count", testing::map_item(200, 95, 95, 0), true, true, true, false},
    };
    const GameData data = grid_data();
    for (const auto& c : cases) {
        std::vector<MapItem> items;
        // A 5 by 5 floor of tiles at 31, 63 and so on up to 159; a tile at 95 covers cells 4 and 5
        // on each axis, so cell (5, 5) lies under it.
        for (std::int32_t y = 31; y < 160; y += 32)
            for (std::int32_t x = 31; x < 160; x += 32)
                if (x != 95 || y != 95 || c.on_floor) items.push_back(testing::map_item(tile, x, y));
        items.push_back(c.item);
        const MapGrids grids = map_grids(items, data, 0);
        const std::size_t i = grids.index(5, 5);
        EXPECT_EQ(grids.floor[i] != 0, c.floor) << c.what;
        EXPECT_EQ(grids.walkable[i] != 0, c.walkable) << c.what;
        EXPECT_EQ(grids.passages[i] != 0, c.passage) << c.what;
    }
}

TEST(MapGrids, SizeAndFootprintClipping) {
    const GameData data = grid_data();
    // No items give an empty 0 by 0 grid rather than a refusal.
    const MapGrids empty = map_grids({}, data, 0);
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, 0);
    EXPECT_TRUE(empty.floor.empty());

    // A tile whose footprint reaches past column 0, and one contained tile that does not count.
    MapItem corner = testing::map_item(tile, 20, 300, 0);
    corner.contents.push_back(testing::map_item(tile, 500, 500));
    // The crate based at 200 adds no floor yet reaches column 2, so with the border the grid spans
    // columns 0 to 3 and rows 0 to 19, nothing below 0.
    const MapGrids grids = map_grids({corner, testing::map_item(crate, 40, 10, 200)}, data, 0);
    EXPECT_EQ(grids.width, 40 / 16 + 2);
    EXPECT_EQ(grids.height, 300 / 16 + 2);
    std::vector<int> floor_cells;
    for (std::size_t i = 0; i < grids.floor.size(); ++i)
        if (grids.floor[i]) floor_cells.push_back(static_cast<int>(i));
    const int w = grids.width;
    // Only rows 17 and 18, columns 0 and 1, are floor: the corner tile's footprint stops at column
    // 0 and the contained tile at 500, 500 adds nothing.
    EXPECT_EQ(floor_cells, (std::vector<int>{17 * w, 17 * w + 1, 18 * w, 18 * w + 1}));
}

// The grid holds the cells the items cover and one empty cell round them, wherever the items
// stand; items spread over more than the world's 2048 cells are refused before any grid is made,
// naming the item that reaches farthest (past the game's grid) by class, shape and place.
TEST(MapGrids, TheGridSpansTheItemsWherever) {
    struct Span {
        std::int32_t first_column = 0, first_row = 0, width = 0, height = 0;
    };
    struct Case {
        const char* what;
        std::vector<MapItem> items;
        Span grid;          // when made
        std::string error;  // else
    };
    // 32768 units are the world's 2048 cells of 16.
    const auto too_wide = [](const std::string& item) {
        return "map items spread over more than 32768 units: " + item + " lies past the game's grid (32767 at most)";
    };
    // A tile at 65535 covers cells 4094 and 4095, so with its border the grid is 4093 to 4096;
    // tiles at 31 and 32767 cover cells 0 to 2047 and the border stops at 0, giving 2049; a tile
    // at 32783 reaches cell 2048, 2049 covered cells, and is refused; of the items past 32767 the
    // farthest is named, by class when it has one.
    const Case cases[] = {
        {"a tile at the far corner", {testing::map_item(tile, 65535, 65535)}, {4093, 4093, 4, 4}, ""},
        {"no shape record far out",
         {testing::map_item(tile, 95, 95), testing::map_item(200, 65535, 65535)},
         {3, 3, 4, 4},
         ""},
        {"tiles across the world",
         {testing::map_item(tile, 31, 31), testing::map_item(tile, 32767, 32767)},
         {0, 0, 2049, 2049},
         ""},
        {"the world's width far out",
         {testing::map_item(tile, 32784, 100), testing::map_item(tile, 65535, 100)},
         {2047, 4, 2050, 4},
         ""},
        {"a cell wider than the world",
         {testing::map_item(tile, 31, 100), testing::map_item(tile, 32783, 100)},
         {},
         too_wide("shape 1 at x 32783, y 100, z 0")},
        {"both ends of the map format",
         {testing::map_item(tile, 0, 0), testing::map_item(tile, 65535, 65535)},
         {},
         too_wide("shape 1 at x 65535, y 65535, z 0")},
        {"a crate far down",
         {testing::map_item(tile, 31, 31), testing::map_item(crate, 31, 65535, 200)},
         {},
         too_wide("shape 2 at x 31, y 65535, z 200")},
        {"the farthest of two past the grid, by its class",
         {testing::map_item(blackout, 40000, 100), testing::map_item(tile, 31, 100),
          testing::map_item(black, 50000, 100, 8), testing::map_item(tile, 45000, 100)},
         {},
         too_wide("BLACK (shape 4) at x 50000, y 100, z 8")},
    };
    const GameData data = grid_data();
    for (const Case& c : cases) {
        MapGrids grids;
        // error_text gives an empty text when nothing is thrown; after a refusal grids keeps its
        // defaults, so the expected span is all zero.
        EXPECT_EQ(halvrost::testing::error_text([&] { grids = map_grids(c.items, data, 0); }), c.error) << c.what;
        EXPECT_EQ(grids.first_column, c.grid.first_column) << c.what;
        EXPECT_EQ(grids.first_row, c.grid.first_row) << c.what;
        EXPECT_EQ(grids.width, c.grid.width) << c.what;
        EXPECT_EQ(grids.height, c.grid.height) << c.what;
        EXPECT_EQ(grids.floor.size(), static_cast<std::size_t>(c.grid.width) * c.grid.height) << c.what;
    }
}

TEST(ShapeKinds, PassagesCategoriesAndGuns) {
    // Passage shapes run from 5 to 1023 in this list; 1024 and the ones below are not passages.
    for (std::uint32_t shape : {5, 70, 123, 149, 153, 169, 195, 196, 197, 198, 199, 778, 779, 1016, 1023})
        EXPECT_TRUE(is_passage_shape(shape)) << shape;
    for (std::uint32_t shape : {0, 4, 71, 200, 1024}) EXPECT_FALSE(is_passage_shape(shape)) << shape;

    // Category and gun flag are independent: GATGUN has category 3 but is no gun, and BOX, BASEGU,
    // chair and the empty name have no category while BOX_1 has 0.
    struct Case {
        const char* name;
        std::int32_t category;
        bool gun;
    } cases[] = {
        {"CHAIRS", 1, false},  {"CAMERANS", 3, false}, {"BOX", -1, false},     {"BOX_1", 0, false},
        {"MCRATE", 0, false},  {"DESKTOP", 1, false},  {"VALVE2", 2, false},   {"GATGUNEW", 3, true},
        {"GATGUNNS", 3, true}, {"GATGUN", 3, false},   {"BASEGUN", 3, true},   {"BASEGU", -1, false},
        {"", -1, false},       {"FLORMINE", 3, false}, {"STEAMPIP", 2, false}, {"chair", -1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shape_category(c.name), c.category) << c.name;
        EXPECT_EQ(is_gun_class(c.name), c.gun) << c.name;
    }
}

}  // namespace
}  // namespace halvrost::editor::gen
