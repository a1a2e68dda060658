/*
 * Checks the installation path: the progress lines printed by percent_printer, which paths count
 * as disc images, and prepare_data_folder, which creates a missing data folder with a hint file
 * and extracts an image into it. An image is either given or found in the folder, and a folder
 * that already has STATIC is left alone. It also checks the file count and messages of
 * install_from_iso, and which entries find_disc_image accepts.
 */
#include "gamedata/install.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "gamedata/file_io.h"
#include "sample-data/game_gog_data.h"
#include "sample-data/iso_image_data.h"
#include "sample-data/sample_data.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHint = "PUT_GAME_DATA_HERE.txt";

// What the printer writes for a sequence of (written, total) calls.
std::string printed(const std::vector<std::pair<std::uint64_t, std::uint64_t>>& calls) {
    // The printer writes into a temporary file, and ftell after the calls gives the length to read
    // back from the start.
    std::FILE* out = std::tmpfile();
    const IsoImage::Progress progress = percent_printer(out);
    for (const auto& [written, total] : calls) progress(written, total);
    std::string text(static_cast<std::size_t>(std::ftell(out)), '\0');
    std::rewind(out);
    text.resize(std::fread(text.data(), 1, text.size(), out));
    std::fclose(out);
    return text;
}

// A line is printed only when the percentage reaches a new ten. At 4 MiB steps of 100 MiB, 4% and
// 8% print nothing, 12% prints, 16% does not, 20% prints, then 32% prints. A total of 0 prints
// 100%.
TEST(Install, ProgressPrintsEachNewTen) {
    constexpr std::uint64_t kMiB = 1 << 20;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> pieces;
    for (std::uint64_t written = 4 * kMiB; written <= 100 * kMiB; written += 4 * kMiB) pieces.emplace_back(written, 100 * kMiB);
    EXPECT_EQ(printed(pieces), "  12%\n  20%\n  32%\n  40%\n  52%\n  60%\n  72%\n  80%\n  92%\n  100%\n");

    EXPECT_EQ(printed({{5, 100}, {9, 100}}), "");
    EXPECT_EQ(printed({{5, 100}, {35, 100}, {39, 100}}), "  35%\n");
    EXPECT_EQ(printed({{0, 0}}), "  100%\n");
}

TEST(Install, DiscImagePaths) {
    // Extensions .iso, .gog, .bin and .cue match in any case. A bare ".iso" has no name before the
    // extension and is refused, as is any other final extension.
    for (const char* yes : {"game.iso", "GAME.GOG", "x.Bin", "a.cue", "dir.d/x.ISO"}) EXPECT_TRUE(is_disc_image_path(yes)) << yes;
    for (const char* no : {"game.img", ".iso", "iso", "game.iso.txt", "game.", "x.isox"})
        EXPECT_FALSE(is_disc_image_path(no)) << no;
}

std::string hint_text(const fs::path& data) {
    const Bytes bytes = read_whole_file(data / kHint);
    return std::string(bytes.begin(), bytes.end());
}

TEST(Install, PrepareMissingFolderInstallsTheImage) {
    testing::TempDir dir;
    // The sample data is generated separately so the extracted folder can be compared against it
    // file by file.
    sample::write_sample_data(dir / "generated");
    const fs::path image = sample::write_game_gog(dir.path());

    prepare_data_folder(dir / "new/data", image);

    EXPECT_EQ(hint_text(dir / "new/data"),
              "Put the game data here: either the files of the install folder of Halvrost: Ashgrave\n"
              "(French 1.08, US 1.23, English 1.01 or German 1.07: STATIC, USECODE, SOUND, FLICS, HALVROST.EXE...), or "
              "the\nimage of the CD (.iso, .bin/.cue, or GAME.GOG in the GOG release), which the game extracts on its "
              "first launch.\n");
    // The hint is removed first, so the listing below compares only extracted files. Files under
    // CATALOG are expected to be left out of the folder.
    fs::remove(dir / "new/data" / kHint);
    sample::FileList expected = sample::files_below(dir / "generated");
    for (auto& extra : sample::game_gog_extra_files())
        if (!extra.first.starts_with("CATALOG/")) expected.push_back(std::move(extra));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sample::files_below(dir / "new/data"), expected);
    EXPECT_FALSE(fs::exists(dir / "new/data/CATALOG"));
}

TEST(Install, PrepareFindsTheImageInTheFolder) {
    testing::TempDir dir;
    sample::write_sample_data(dir / "generated");
    sample::write_game_gog(dir / "data");
    sample::write_data_file(dir / "data", "notes.txt", Bytes{'n'});

    // With no image given, the image lying in the data folder itself is used, and the unrelated
    // notes.txt does not stop it.
    prepare_data_folder(dir / "data", {});

    EXPECT_FALSE(fs::exists(dir / "data" / kHint));  // the folder existed already
    EXPECT_EQ(read_whole_file(dir / "data/STATIC/TYPEFLAG.DAT"), read_whole_file(dir / "generated/STATIC/TYPEFLAG.DAT"));
}

TEST(Install, PrepareLeavesAnInstalledFolderAlone) {
    testing::TempDir dir;
    sample::write_data_file(dir.path(), "GAME.GOG", sample::iso_image(sample::iso_tree({{"NEW.DAT", Bytes{1}}})));
    sample::write_data_file(dir / "data", "STATIC", Bytes{});  // exists, as anything
    // STATIC exists, here only as a regular file, so the folder counts as installed and the given
    // image is not extracted.
    prepare_data_folder(dir / "data", dir / "GAME.GOG");
    EXPECT_FALSE(fs::exists(dir / "data/NEW.DAT"));

    // A folder without STATIC and without any image: only the folder and its hint appear.
    prepare_data_folder(dir / "empty", {});
    EXPECT_EQ(sample::files_below(dir / "empty").size(), 1u);
}

// The returned count, 2, includes the file under CATALOG. The small image prints only the final
// 100% line on standard error after the "Extracting" line.
TEST(Install, InstallCountsEveryListedFile) {
    testing::TempDir dir;
    sample::write_data_file(dir.path(), "a.iso",
                            sample::iso_image(sample::iso_tree({{"CATALOG/X", {}}, {"STATIC/Y", Bytes{2}}})));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(install_from_iso(dir / "a.iso", dir / "data"), 2u);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Extracting " + (dir / "a.iso").string() + " into " + (dir / "data").string() + " ...\n  100%\n");
}

TEST(Install, FindDiscImage) {
    testing::TempDir dir;
    // A folder named like an image and a file with an unlisted extension are not accepted.
    fs::create_directories(dir / "data/folder.iso");
    sample::write_data_file(dir / "data", "x.img", Bytes{});
    EXPECT_EQ(find_disc_image(dir / "data"), fs::path());
    EXPECT_EQ(find_disc_image(dir / "missing"), fs::path());
    // A link to a missing target is not accepted. Once the target exists, the link's own path is
    // returned, not its target's.
    fs::create_symlink(dir / "target.bin", dir / "data/link.bin");
    EXPECT_EQ(find_disc_image(dir / "data"), fs::path());  // dangling
    sample::write_data_file(dir.path(), "target.bin", Bytes{});
    EXPECT_EQ(find_disc_image(dir / "data"), dir / "data/link.bin");
}

}  // namespace
}  // namespace halvrost
