/*
 * Tests the readers of the sequel's game data. folder_source reads files case-insensitively from a
 * folder, and image_source reads them from an ISO image. load_source_info checks the files needed,
 * try_source chooses among sub-folders and images, and find_coldmere_source tries the configured
 * path before the global search folders.
 */
#include "gamedata/data_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "gamedata/file_io.h"
#include "sample-data/iso_image_data.h"
#include "sample-data/sample_data.h"
#include "sample-data/sequel_data.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

namespace fs = std::filesystem;

// The largest offset or count, used to mean "to the end".
constexpr std::uint64_t kWhole = std::numeric_limits<std::uint64_t>::max();

void write_files(const fs::path& folder, const sample::FileList& files) {
    for (const auto& [relative, bytes] : files) sample::write_data_file(folder, relative, bytes);
}

// The name must be in the list, since the found element is used without a check.
Bytes& file_in(sample::FileList& files, std::string_view name) {
    return std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.first == name; })->second;
}

// The sequel data with one file changed, as a broken candidate.
sample::FileList sequel_with(const std::string& name, const std::function<void(Bytes&)>& change) {
    sample::FileList files = sample::sequel_files();
    change(file_in(files, name));
    return files;
}

TEST(DataSource, FolderReadsIgnoreCaseAndClampRanges) {
    testing::TempDir dir;
    const Bytes hundred(100, 0x5A);
    write_files(dir / "game", {{"static/Anim.dat", hundred}});
    // The file is stored as "static/Anim.dat" and read back as "STATIC/ANIM.DAT".
    const Source source = folder_source(dir / "game");

    EXPECT_TRUE(is_game_folder(dir / "game"));
    EXPECT_EQ(source.read("STATIC/ANIM.DAT", 0, kWhole), hundred);
    // Ranges clamp to the file: 144 bytes asked from 100 gives 100, offset 98 gives 2, and an
    // offset at or past the end gives nothing.
    EXPECT_EQ(source.read("STATIC/ANIM.DAT", 0, 144), hundred);
    EXPECT_EQ(source.read("STATIC/ANIM.DAT", 98, kWhole), Bytes(2, 0x5A));
    EXPECT_TRUE(source.read("STATIC/ANIM.DAT", 100, 1).empty());
    EXPECT_TRUE(source.read("STATIC/ANIM.DAT", kWhole, kWhole).empty());
    EXPECT_EQ(testing::error_text([&] { source.read("STATIC/SHAPES.FLX", 0, 1); }),
              "no STATIC/SHAPES.FLX in " + (dir / "game").string());
    // The name matches a folder, so it is found but cannot be opened.
    EXPECT_EQ(testing::error_text([&] { source.read("STATIC", 0, 1); }), "cannot open " + (dir / "game/static").string());
    EXPECT_EQ(testing::error_text([&] { folder_source(dir / "none").read("A", 0, 1); }),
              "no A in " + (dir / "none").string());
}

TEST(DataSource, FindChildPrefersTheExactName) {
    testing::TempDir dir;
    write_files(dir.path(), {{"Static", {}}, {"STATIC", {}}});
    // An exact-case name wins over a copy differing only in case; a case-only match may give
    // either.
    EXPECT_EQ(find_child(dir.path(), "STATIC"), dir / "STATIC");
    EXPECT_EQ(find_child(dir.path(), "Static"), dir / "Static");
    const fs::path either = find_child(dir.path(), "static");
    EXPECT_TRUE(either == dir / "Static" || either == dir / "STATIC") << either;
    EXPECT_EQ(find_child(dir.path(), "STATI"), fs::path());
    // A plain file has no children, so the lookup gives an empty path; Static and STATIC are files
    // here, which is why this is no game folder.
    EXPECT_EQ(find_child(dir / "STATIC", "X"), fs::path());  // a file cannot be listed
    EXPECT_FALSE(is_game_folder(dir.path()));
}

TEST(DataSource, ImageReads) {
    testing::TempDir dir;
    sample::write_data_file(dir.path(), "c.img", sample::sequel_image());
    const Source source = image_source(dir / "c.img");
    const sample::FileList files = sample::sequel_files();
    EXPECT_EQ(source.read("static/anim.dat", 0, kWhole), files[0].second);
    // Inside an image, names also match in any case, and offset 4 with count 4 gives bytes 4 to 7.
    EXPECT_EQ(source.read("STATIC/ANIM.DAT", 4, 4), Bytes(files[0].second.begin() + 4, files[0].second.begin() + 8));
    EXPECT_EQ(testing::error_text([&] { source.read("STATIC/NONE", 0, 1); }),
              "no STATIC/NONE in " + (dir / "c.img").string());
    EXPECT_TRUE(is_source_image_path("c.IMG"));
    EXPECT_TRUE(is_source_image_path("c.iso"));
    // The extension is matched in any case, but a bare ".img" is not an image name.
    EXPECT_FALSE(is_source_image_path(".img"));
}

// Each damaged set is checked both as a folder and as an ISO image of the same tree, so both
// readers must reject the same damage. In ANIM.DAT the word at 4 is shape 1's table offset, whose
// sixth 4-byte slot sits at +20, so cutting at +23 leaves it partial. SHAPES.FLX needs 144 bytes,
// the shape count at 84, and shape 1's offset and size at 136 and 140.
TEST(DataSource, LoadChecksEachPart) {
    testing::TempDir dir;
    struct Case {
        const char* what;
        sample::FileList files;
        bool usable;
    } cases[] = {
        {"the generated set", sample::sequel_files(), true},
        {"ANIM.DAT of 7 bytes", sequel_with("STATIC/ANIM.DAT", [](Bytes& b) { b.resize(7); }), false},
        {"no table for shape 1", sequel_with("STATIC/ANIM.DAT", [](Bytes& b) { put_u32(b, 4, 0); }), false},
        {"sixth action absent", sequel_with("STATIC/ANIM.DAT", [](Bytes& b) { put_u32(b, read_u32(b, 4) + 20, 0); }), false},
        {"table cut before its sixth slot",
         sequel_with("STATIC/ANIM.DAT", [](Bytes& b) { b.resize(read_u32(b, 4) + 23); }), false},
        {"WPNOVLAY.DAT of 127 bytes", sequel_with("STATIC/WPNOVLAY.DAT", [](Bytes& b) { b.resize(127); }), false},
        {"WPNOVLAY.DAT of 128 bytes", sequel_with("STATIC/WPNOVLAY.DAT", [](Bytes& b) { b.resize(128); }), true},
        {"SHAPES.FLX of 143 bytes", sequel_with("STATIC/SHAPES.FLX", [](Bytes& b) { b.resize(143); }), false},
        {"one shape only", sequel_with("STATIC/SHAPES.FLX", [](Bytes& b) { put_u32(b, 84, 1); }), false},
        {"shape 1 absent", sequel_with("STATIC/SHAPES.FLX", [](Bytes& b) { put_u32(b, 136, 0); }), false},
        {"shape 1 empty", sequel_with("STATIC/SHAPES.FLX", [](Bytes& b) { put_u32(b, 140, 0); }), false},
        {"shape 1 cut short", sequel_with("STATIC/SHAPES.FLX", [](Bytes& b) { b.pop_back(); }), false},
        {"shape 1 claiming 4 GiB", sequel_with("STATIC/SHAPES.FLX", [](Bytes& b) { put_u32(b, 140, 0xFFFFFFFF); }),
         false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A numbered folder per case keeps one case's files from mixing with another's.
        const fs::path folder = dir / std::to_string(n++);
        write_files(folder, c.files);
        EXPECT_EQ(load_source_info(folder_source(folder), folder).has_value(), c.usable) << c.what;
        sample::write_data_file(folder, "image.img", sample::iso_image(sample::iso_tree(c.files)));
        EXPECT_EQ(load_source_info(image_source(folder / "image.img"), folder).has_value(), c.usable) << c.what;
    }

    sample::write_sequel_data(dir / "whole");
    // The info keeps the path exactly as passed, here a relative "whole", and holds whole copies
    // of ANIM.DAT and WPNOVLAY.DAT plus only shape 1's bytes.
    const auto info = load_source_info(folder_source(dir / "whole"), "whole");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->path, fs::path("whole"));
    EXPECT_EQ(info->anim_dat, read_whole_file(dir / "whole/STATIC/ANIM.DAT"));
    EXPECT_EQ(info->wpnovlay_dat, read_whole_file(dir / "whole/STATIC/WPNOVLAY.DAT"));
    const Bytes shapes = read_whole_file(dir / "whole/STATIC/SHAPES.FLX");
    const std::uint32_t offset = read_u32(shapes, 136);
    EXPECT_EQ(info->first_shape, Bytes(shapes.begin() + offset, shapes.begin() + offset + read_u32(shapes, 140)));
}

// Where try_source found its data, or "" when it found none.
std::string found_at(const fs::path& place) {
    const auto info = try_source(place);
    return info ? info->path.string() : "";
}

TEST(DataSource, TrySourceOrder) {
    testing::TempDir dir;
    const sample::FileList one_shape = sequel_with("STATIC/SHAPES.FLX", [](Bytes& b) { put_u32(b, 84, 1); });

    // Sub-folders before images, each in path order; "b" is no game folder.
    write_files(dir / "mixed/b", {{"OTHER.DAT", Bytes{1}}});
    sample::write_sequel_data(dir / "mixed/a");
    sample::write_data_file(dir / "mixed", "0.img", sample::sequel_image());
    // A damaged game folder is passed over; a broken image too.
    write_files(dir / "skip/a", one_shape);
    sample::write_data_file(dir / "skip", "0.iso", Bytes(5000, 1));
    sample::write_data_file(dir / "skip", "1.IMG", sample::sequel_image());
    // A game folder itself is used alone, usable or not.
    write_files(dir / "alone", one_shape);
    sample::write_sequel_data(dir / "alone/sub");

    // Sub-folder "a" wins over the image "0.img" even though its name sorts first.
    EXPECT_EQ(found_at(dir / "mixed"), (dir / "mixed/a").string());
    EXPECT_EQ(found_at(dir / "skip"), (dir / "skip/1.IMG").string());
    EXPECT_EQ(found_at(dir / "mixed/0.img"), (dir / "mixed/0.img").string());
    EXPECT_EQ(found_at(dir / "alone"), "");
    EXPECT_EQ(found_at(dir / "mixed/b/OTHER.DAT"), "");  // not an image
    EXPECT_EQ(found_at(dir / "skip/0.iso"), "");          // not ISO 9660
    EXPECT_EQ(found_at(dir / "missing"), "");
    EXPECT_EQ(found_at(""), "");
}

TEST(DataSource, FindColdmereSourceConfiguredFirst) {
    testing::TempDir dir;
    sample::write_sequel_data(dir / "configured");
    write_files(dir / "first/broken", sequel_with("STATIC/SHAPES.FLX", [](Bytes& b) { put_u32(b, 84, 1); }));
    sample::write_data_file(dir / "second", "SEQUEL.IMG", sample::sequel_image());
    sample::write_sequel_data(dir / "third");
    set_coldmere_search_folders({dir / "missing", dir / "first", dir / "second", dir / "third"});

    // A usable configured path is used before any search folder. When it is empty or missing, the
    // search goes through the folders in order: "missing" is skipped, "first" holds only a broken
    // game folder, so the image in "second" wins over "third".
    EXPECT_EQ(find_coldmere_source(dir / "configured")->path, dir / "configured");
    EXPECT_EQ(find_coldmere_source({})->path, dir / "second/SEQUEL.IMG");
    EXPECT_EQ(find_coldmere_source(dir / "missing")->path, dir / "second/SEQUEL.IMG");
    // The search folders persist between calls, so clearing them shows the search then finds
    // nothing and stops the setting from reaching later tests.
    set_coldmere_search_folders({});
    EXPECT_FALSE(find_coldmere_source({}));
}

TEST(DataSource, StandardFoldersAndFlag) {
    EXPECT_EQ(standard_coldmere_folders("/opt/game"),
              (std::vector<fs::path>{"/opt/game/coldmere", "coldmere", "/opt/game/isos", "isos"}));
    EXPECT_EQ(standard_coldmere_folders({}), (std::vector<fs::path>{"coldmere", "isos"}));
    EXPECT_FALSE(coldmere_moves_loaded());
    set_coldmere_moves_loaded(true);
    EXPECT_TRUE(coldmere_moves_loaded());
    // Puts the flag back to false so later tests start unloaded.
    set_coldmere_moves_loaded(false);
}

}  // namespace
}  // namespace halvrost
