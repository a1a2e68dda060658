/*
 * Tests ModData, which reads the map archive STATIC/FIXED.DAT and the glob archive STATIC/GLOB.FLX
 * from a mod folder where it holds them, and from the data folder otherwise. It checks map and
 * glob numbers and sizes, tracks which archive changed, and on save writes only the changed
 * archives into the mod folder. Each test starts from the fixture's freshly written sample data
 * folder in a temporary directory, and the mod folder begins absent.
 */
#include "gen/mod_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "gamedata/data_files.h"
#include "gamedata/flex_archive.h"
#include "gen/map_items.h"
#include "sample-data/flex_image.h"
#include "sample-data/glob_data.h"
#include "sample-data/map_data.h"
#include "sample-data/mod_folder_data.h"
#include "sample-data/sample_data.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace halvrost::editor::gen {
namespace {

namespace fs = std::filesystem;
using halvrost::testing::error_text;
using ::testing::HasSubstr;

// The numbers of the entries that hold bytes.
std::vector<std::int32_t> filled_numbers(const std::vector<std::optional<Bytes>>& entries) {
    std::vector<std::int32_t> numbers;
    for (std::size_t n = 0; n < entries.size(); ++n)
        if (entries[n] && !entries[n]->empty()) numbers.push_back(static_cast<std::int32_t>(n));
    return numbers;
}

// A data folder holding the sample FIXED.DAT (map 4 empty) and GLOB.FLX (glob 1 filled, 2 empty),
// and a sibling mod folder path that does not exist yet.
class ModDataTest : public ::testing::Test {
protected:
    ModDataTest() {
        sample::write_data_file(data, "STATIC/FIXED.DAT", sample::flex_image(sample::sample_map_entries()));
        sample::write_data_file(data, "STATIC/GLOB.FLX", sample::flex_image(sample::sample_glob_entries()));
    }

    void write_maps(const std::vector<std::optional<Bytes>>& entries) {
        sample::write_data_file(data, "STATIC/FIXED.DAT", sample::flex_image(entries));
    }
    void write_globs(const std::vector<std::optional<Bytes>>& entries) {
        sample::write_data_file(data, "STATIC/GLOB.FLX", sample::flex_image(entries));
    }

    halvrost::testing::TempDir dir;
    fs::path data = dir / "data";
    fs::path mod = dir / "mod";
};

std::vector<MapItem> one_item(std::uint16_t shape) {
    MapItem item;
    item.shape = shape;
    item.x = 512;
    return {item};
}

TEST_F(ModDataTest, ReadsEachArchiveFromTheModWhenItHasOne) {
    const std::vector<std::int32_t> shipped = filled_numbers(sample::sample_map_entries());
    // With no mod folder yet, or with an empty mod path, every number comes from the data folder.
    EXPECT_EQ(ModData(data, mod).map_numbers(), shipped);
    EXPECT_EQ(ModData(data, "").map_numbers(), shipped);

    sample::write_sample_mod(mod);
    const ModData mod_data(data, mod);
    // The mod's FIXED.DAT replaces the data's as a whole, so maps 1 and 4 are all there is: the
    // data's map 2 is gone, and map 4, empty in the data, is filled.
    EXPECT_EQ(mod_data.map_numbers(), (std::vector<std::int32_t>{1, 4}));
    EXPECT_EQ(mod_data.source_file("STATIC/FIXED.DAT"), mod / "STATIC/FIXED.DAT");
    // The mod has no GLOB.FLX, so globs still come from the data folder; each archive is chosen on
    // its own.
    EXPECT_EQ(mod_data.source_file("STATIC/GLOB.FLX"), data / "STATIC/GLOB.FLX");
    EXPECT_EQ(mod_data.glob_items(1).size(), sample::sample_glob_records().size());
    EXPECT_EQ(encode_map_items(mod_data.map_items(4)), *sample::mod_map_entries()[4]);
    EXPECT_EQ(mod_data.map_items(4).at(0).contents.at(0).contents.at(0).shape, 273);
    EXPECT_FALSE(mod_data.has_map(2));
    // Numbers past the end of either archive read as empty rather than throwing.
    EXPECT_TRUE(mod_data.map_items(99).empty());
    EXPECT_TRUE(mod_data.glob_items(99).empty());
}

TEST_F(ModDataTest, RangeAndFolderErrors) {
    ModData mod_data(data, mod);
    ModData without_mod(data, "");
    ModData into_data(data, data);
    fs::create_directory_symlink(data, dir / "link");
    ModData through_link(data, dir / "link");
    // Saving is refused when there is no mod folder, or when the mod folder is the data folder,
    // whether named directly or reached through a link.
    const std::string never = "no mod folder: the original data are never overwritten";
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string error;
    } cases[] = {
        {"map 0", [&] { mod_data.set_map(0, {}); }, "map numbers go from 1 to 255"},
        {"map 256", [&] { mod_data.set_map(256, {}); }, "map numbers go from 1 to 255"},
        {"glob 0", [&] { mod_data.set_glob(0, {}); }, "glob 0 means no glob"},
        {"glob 65536", [&] { mod_data.set_glob(65536, {}); }, "glob numbers are 16-bit"},
        {"glob -1", [&] { mod_data.set_glob(-1, {}); }, "glob numbers are 16-bit"},
        {"a glob past its 16-bit count", [&] { mod_data.set_glob(1, std::vector<GlobItem>(65536)); },
         "a glob holds at most 65535 pieces"},
        {"a new glob past its 16-bit count", [&] { mod_data.add_glob(std::vector<GlobItem>(65536)); },
         "a glob holds at most 65535 pieces"},
        {"save without a mod folder", [&] { without_mod.save(); }, never},
        {"save into the data folder", [&] { into_data.save(); }, never},
        {"save through a link to the data folder", [&] { through_link.save(); }, never},
    };
    for (const auto& c : cases) EXPECT_EQ(error_text(c.call), c.error) << c.what;
    EXPECT_FALSE(mod_data.maps_changed() || mod_data.globs_changed());
    EXPECT_FALSE(fs::exists(mod));
}

TEST_F(ModDataTest, StoringGrowsTheListAndSaveWritesOnlyChangedArchives) {
    ModData mod_data(data, mod);
    mod_data.set_map(200, one_item(7));
    EXPECT_TRUE(mod_data.maps_changed());
    EXPECT_FALSE(mod_data.globs_changed());
    EXPECT_TRUE(mod_data.has_map(200));
    EXPECT_EQ(mod_data.map_numbers().back(), 200);
    mod_data.save();
    EXPECT_FALSE(mod_data.maps_changed());
    EXPECT_FALSE(fs::exists(mod / "STATIC/GLOB.FLX"));

    const FlexArchive written = open_flex_archive(mod / "STATIC/FIXED.DAT");
    // Storing map 200 grew the list to 201 entries, numbered 0 to 200; unfilled entries such as
    // 150 are written empty with offset 0, and map 1 is copied byte for byte from the data.
    ASSERT_EQ(written.count(), 201u);
    EXPECT_EQ(written.entries()[150].offset, 0u);
    EXPECT_EQ(written.entries()[4].offset, 0u);  // empty in the data folder, written empty
    EXPECT_EQ(parse_map_items(written.entry(200)).at(0).shape, 7);
    const ByteSpan map_1 = written.entry(1);
    EXPECT_EQ(Bytes(map_1.begin(), map_1.end()), *sample::sample_map_entries()[1]);
    // Reopening the folder sees every shipped map plus map 200.
    EXPECT_EQ(ModData(data, mod).map_numbers().size(), filled_numbers(sample::sample_map_entries()).size() + 1);
}

TEST_F(ModDataTest, StoringTheSameBytesChangesNothing) {
    ModData mod_data(data, mod);
    // Changes are judged by the stored bytes, so storing what was just read changes nothing.
    mod_data.set_map(1, mod_data.map_items(1));
    mod_data.set_glob(1, mod_data.glob_items(1));
    EXPECT_FALSE(mod_data.maps_changed());
    EXPECT_FALSE(mod_data.globs_changed());
    mod_data.save();
    // A save with nothing changed still makes the STATIC folder but writes no archive into it.
    EXPECT_TRUE(fs::is_directory(mod / "STATIC"));
    EXPECT_FALSE(fs::exists(mod / "STATIC/FIXED.DAT"));

    mod_data.set_map(3, mod_data.map_items(3));  // drops map 3's trailing partial record
    EXPECT_TRUE(mod_data.maps_changed());
    // An empty glob differs from glob 1's records, so this counts as a change.
    mod_data.set_glob(1, {});
    EXPECT_TRUE(mod_data.globs_changed());
    mod_data.save();
    EXPECT_TRUE(fs::exists(mod / "STATIC/GLOB.FLX"));
}

TEST_F(ModDataTest, FreeNumbers) {
    const Bytes map = encode_map_items(one_item(2));
    write_maps({std::nullopt, map, map, map});
    // Entry 0 is absent here, so 0 is the first free map number; numbering starts at 0.
    EXPECT_EQ(ModData(data, "").first_free_map(), 0);
    write_maps({map, map, std::nullopt});
    // Maps 0 and 1 are filled and 2 is absent, so the first free number is 2 and map_numbers lists
    // 0 and 1.
    EXPECT_EQ(ModData(data, "").first_free_map(), 2);
    EXPECT_EQ(ModData(data, "").map_numbers(), (std::vector<std::int32_t>{0, 1}));
    std::vector<std::optional<Bytes>> many(300, map);
    many[256] = std::nullopt;
    write_maps(many);
    // Every number up to 255 is filled, and the absent entry 256 lies past the map range; the
    // result is 0.
    EXPECT_EQ(ModData(data, "").first_free_map(), 0);

    const Bytes glob = sample::glob_entry(sample::sample_glob_records());
    write_globs({std::nullopt, glob, glob, glob, glob, std::nullopt, glob});
    ModData with_gap(data, "");
    // add_glob takes the first absent slot, 5, then appends past the end at 7, and the stored glob
    // reads back.
    EXPECT_EQ(with_gap.add_glob({{.shape = 9}}), 5);
    EXPECT_EQ(with_gap.add_glob({{.shape = 9}}), 7);
    EXPECT_EQ(with_gap.glob_items(7).at(0).shape, 9);
    write_globs({});
    // In an empty archive the first glob goes to 1, since glob 0 means no glob.
    EXPECT_EQ(ModData(data, "").add_glob({}), 1);
}

TEST_F(ModDataTest, ExistenceErrors) {
    // A file where the mod folder should be is plain absence.
    std::ofstream(dir / "plain") << "x";
    EXPECT_EQ(ModData(data, dir / "plain").source_file("STATIC/FIXED.DAT"), data / "STATIC/FIXED.DAT");
    // So is a name too long to exist.
    fs::create_directories(mod);
    EXPECT_EQ(ModData(data, mod).source_file(std::string(5000, 'n')), data / std::string(5000, 'n'));
    // A loop of links is not.
    fs::create_directory_symlink(mod / "STATIC", mod / "STATIC");
    // Constructing ModData already looks into the mod folder, so the loop of links fails at once,
    // naming the path it could not check.
    const std::string error = error_text([&] { ModData(data, mod); });
    EXPECT_THAT(error, HasSubstr("exists"));
    EXPECT_THAT(error, HasSubstr((mod / "STATIC/FIXED.DAT").string()));
    // A missing data folder fails at once and names the archive it could not open.
    EXPECT_EQ(error_text([&] { ModData(dir / "nowhere", ""); }),
              "cannot open " + (dir / "nowhere/STATIC/FIXED.DAT").string());
}

TEST_F(ModDataTest, FailedSavesKeepTheFlags) {
    ModData mod_data(data, mod);
    mod_data.set_map(9, one_item(3));
    fs::create_directories(mod / "STATIC/FIXED.DAT.tmp");  // the temporary file cannot be written
    // The failed save leaves maps_changed set, so once the blocking folder is removed the same
    // object still saves map 9.
    EXPECT_THAT(error_text([&] { mod_data.save(); }), HasSubstr("cannot write"));
    EXPECT_TRUE(mod_data.maps_changed());
    fs::remove(mod / "STATIC/FIXED.DAT.tmp");
    mod_data.save();
    EXPECT_TRUE(ModData(data, mod).has_map(9));

    std::ofstream(dir / "file") << "x";
    // With a plain file where the mod folder should be, ModData reads from the data folder, but
    // saving fails while creating the STATIC folder and again keeps the flag set.
    ModData blocked(data, dir / "file");
    blocked.set_map(9, one_item(3));
    const std::string error = error_text([&] { blocked.save(); });
    EXPECT_THAT(error, HasSubstr("create_directories"));
    EXPECT_THAT(error, HasSubstr((dir / "file/STATIC").string()));
    EXPECT_TRUE(blocked.maps_changed());
}

}  // namespace
}  // namespace halvrost::editor::gen
