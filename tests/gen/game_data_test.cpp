/*
 * Checks GameData::load on the generator kit written into a temporary folder: its counts, class
 * names and code bits, the three biomes built during load and the dark-frame map. Further tests
 * load copies with damaged wall shapes, removed or malformed files and different map counts. The
 * last test feeds read_usecode_catalogue a hand-made class table.
 */
#include "gen/game_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "gamedata/flex_archive.h"
#include "gen/flex_entries.h"
#include "gen/map_items.h"
#include "gen/usecode_catalogue.h"
#include "sample-data/generator_kit_data.h"
#include "sample-data/sample_data.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace halvrost::editor::gen {
namespace {

namespace kit = sample::kit_shape;

TEST(GameData, LoadsTheGeneratorKit) {
    halvrost::testing::TempDir dir;
    sample::write_sample_data(dir.path());
    // write_sample_data puts the kit under the folder's generator subfolder.
    const GameData data = GameData::load(dir / "generator");

    EXPECT_EQ(data.shape_count(), kit::count);
    EXPECT_EQ(data.globs.size(), 72u);
    EXPECT_EQ(data.maps.size(), 16u);
    EXPECT_EQ(data.has_code.size(), kit::count);
    EXPECT_TRUE(data.class_has_code(kit::camera));
    EXPECT_FALSE(data.class_has_code(kit::crate));
    EXPECT_EQ(data.class_name(kit::camera), "CAMERANS");
    EXPECT_EQ(data.class_name(kit::black_tile), "BLACKTIL");
    // A shape past the class table gets an empty name.
    EXPECT_EQ(data.class_name(5000), "");

    ASSERT_EQ(data.biomes.size(), 3u);
    EXPECT_EQ(data.biomes[0].describe(), "floor 0x0CC, walls 0x5DC / 0x5E0 (maps 1 2)");
    EXPECT_EQ(data.biomes[1].describe(), "floor 0x014, walls 0x5E6 / 0x5EA (maps 3 4)");
    EXPECT_EQ(data.biomes[2].describe(), "floor 0x5FC, walls 0x5FD / 0x5FE (maps 8)");
    // Biomes come in order of decreasing strength.
    EXPECT_GT(data.biomes[0].count, data.biomes[1].count);
    EXPECT_GT(data.biomes[1].count, data.biomes[2].count);
    // Back-wall globs draw the far side in the dark frame.
    for (const auto& orientation : data.biomes[0].far_walls)
        for (const Piece& piece : orientation) EXPECT_EQ(piece.frame, 1) << piece.shape;

    // Expected dark_frames: the nine shapes from walls_a and the nine from walls_b, each with
    // first dark frame 1.
    std::map<std::uint16_t, std::uint8_t> walls;
    for (std::uint16_t first : {kit::walls_a, kit::walls_b})
        for (int i = 0; i <= 8; ++i) walls[static_cast<std::uint16_t>(first + i)] = 1;
    EXPECT_EQ(data.dark_frames, walls);  // the light post has no dark frame, floors are no walls
}

// A wall shape too short for its header, or with its frame data cut, is left out of dark_frames
// instead of making load throw; the next wall shape is still found.
TEST(GameData, ADamagedWallShapeCountsAsLight) {
    halvrost::testing::TempDir dir;
    sample::write_generator_kit_files(dir.path());
    const auto shapes_path = dir / "STATIC/SHAPES.FLX";
    FlexEntries shapes = read_flex_entries(shapes_path);
    shapes[kit::walls_a] = {1, 2, 3};  // too short for a shape header
    shapes[kit::walls_a + 1].resize(30);  // frame data cut off
    write_flex_entries(shapes, shapes_path);

    const GameData data = GameData::load(dir.path());
    EXPECT_FALSE(data.dark_frames.contains(kit::walls_a));
    EXPECT_FALSE(data.dark_frames.contains(kit::walls_a + 1));
    EXPECT_TRUE(data.dark_frames.contains(kit::walls_a + 2));
}

// A removed file fails with "cannot open" and its path; a malformed one fails with its path and
// the reader's message. The error text is compared whole, so load adds nothing to it.
TEST(GameData, LoadPassesTheReadersErrorsOn) {
    struct Case {
        const char* file;
        Bytes bytes;  // replaces the file; none removes it
        bool remove;
        std::string suffix;
    } cases[] = {
        {"STATIC/TYPEFLAG.DAT", {}, true, ""},
        {"STATIC/GLOB.FLX", {}, true, ""},
        {"STATIC/FIXED.DAT", Bytes(10, 0), false, ": too small for a Flex archive"},
        {"USECODE/EUSECODE.FLX", {}, true, ""},
        {"STATIC/SHAPES.FLX", {}, true, ""},
        {"STATIC/GAMEPAL.PAL", Bytes(767, 0), false, ": palette must hold 768 bytes"},
    };
    for (const auto& c : cases) {
        halvrost::testing::TempDir dir;
        sample::write_generator_kit_files(dir.path());
        const auto path = dir / c.file;
        if (c.remove)
            std::filesystem::remove(path);
        else
            sample::write_data_file(dir.path(), c.file, c.bytes);
        // The expected message is built from the path exactly as the test wrote it.
        const std::string expected = c.remove ? "cannot open " + path.string() : path.string() + c.suffix;
        EXPECT_EQ(halvrost::testing::error_text([&] { GameData::load(dir.path()); }), expected) << c.file;
    }
}

// FIXED.DAT with 244, 245 or 246 entries, each holding one crate. With 244 entries there is no map
// 244, and every map keeps its item. With more entries, map 244 alone comes back empty.
TEST(GameData, Map244IsEmptiedOnlyWhenItExists) {
    for (const std::size_t count : {244u, 245u, 246u}) {
        halvrost::testing::TempDir dir;
        sample::write_generator_kit_files(dir.path());
        MapItem item;
        item.shape = kit::crate;
        FlexEntries maps(count, encode_map_items({item}));
        write_flex_entries(maps, dir / "STATIC/FIXED.DAT");
        const GameData data = GameData::load(dir.path());
        ASSERT_EQ(data.maps.size(), count);
        for (std::size_t m = 0; m < count; ++m) EXPECT_EQ(data.maps[m].size(), m == 244 ? 0u : 1u) << count << " " << m;
    }
}

// The table has a 4-byte lead and then 13-byte name slots. THIRTEENCHARS fills its slot with no
// terminator and still reads whole. The third slot is cut to two bytes, and its trailing NUL is
// overwritten with 'Y', so its name is "XY": a name ends at the slot or table end.
TEST(UsecodeCatalogue, NamesAndCodeBits) {
    Bytes table(4, 0);
    for (const char* name : {"SMOKE", "THIRTEENCHARS", "X"}) {
        const std::size_t at = table.size();
        table.resize(at + 13, 0);
        std::copy(name, name + std::strlen(name), table.begin() + static_cast<std::ptrdiff_t>(at));
    }
    table.resize(table.size() - 11);  // the third slot cut short: "X" and one NUL remain
    table.back() = 'Y';
    // Entry 1 holds the names; class i's code is entry i + 2, present only when non-empty. So {1},
    // {} and {7} give true, false and true, and the classes past the entries give false.
    const FlexEntries entries = {{9}, table, {1}, {}, {7}};
    const UsecodeCatalogue catalogue = read_usecode_catalogue(entries, 5);
    EXPECT_EQ(catalogue.class_names, (std::vector<std::string>{"SMOKE", "THIRTEENCHARS", "XY", "", ""}));
    EXPECT_EQ(catalogue.has_code, (std::vector<bool>{true, false, true, false, false}));

    // With the table as entry 0 no names are read; all 3 classes get empty names and no code.
    const UsecodeCatalogue one_entry = read_usecode_catalogue({table}, 3);
    EXPECT_EQ(one_entry.class_names, (std::vector<std::string>(3)));
    EXPECT_EQ(one_entry.has_code, (std::vector<bool>(3)));
    // The class count cuts the name list short.
    EXPECT_EQ(read_usecode_catalogue(entries, 1).class_names, (std::vector<std::string>{"SMOKE"}));
}

}  // namespace
}  // namespace halvrost::editor::gen
