#include "gen/mod_folder_guard.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "gamedata/file_io.h"
#include "gen/level_records.h"
#include "gen/mod_data.h"
#include "sample-data/flex_image.h"
#include "sample-data/glob_data.h"
#include "sample-data/map_data.h"
#include "sample-data/sample_data.h"
#include "support/error_text.h"
#include "support/ordinary_user.h"
#include "support/temp_dir.h"
#include "support/too_deep_folder.h"

namespace halvrost::editor::gen {
namespace {

namespace fs = std::filesystem;
using halvrost::testing::error_text;

const std::string never_overwritten = "no mod folder: the original data are never overwritten";

const std::string save_folder_in_data =
    "the save folder lies in the data folder: the original data are never overwritten";

// A data folder with the sample archives, a script folder, a nested folder, its save folder and its
// mods folder, beside a work folder for mod folders.
struct GuardFolders {
    GuardFolders() {
        sample::write_data_file(data, "STATIC/FIXED.DAT", sample::flex_image(sample::sample_map_entries()));
        sample::write_data_file(data, "STATIC/GLOB.FLX", sample::flex_image(sample::sample_glob_entries()));
        sample::write_data_file(data, "USECODE/EUSECODE.FLX", Bytes(4, 0));
        fs::create_directories(data / "SOUND/VOICES");
        fs::create_directories(data / "SAVEGAME");
        fs::create_directories(data / "mods/editor");
        fs::create_directories(work);
    }

    halvrost::testing::TempDir dir;
    fs::path data = dir / "data";
    fs::path work = dir / "work";
};

class ModFolderGuard : public ::testing::Test, protected GuardFolders {};

TEST_F(ModFolderGuard, JudgesWhereThePlacesReallyAre) {
    struct Case {
        const char* name;
        std::function<fs::path()> mod;  // makes what the case needs and gives the mod folder as written
        bool into_data;
    };
    const auto linked = [&](const fs::path& target, const fs::path& name) {
        fs::create_directories((work / "mod" / name).parent_path());
        fs::create_symlink(target, work / "mod" / name);
        return work / "mod";
    };
    const Case cases[] = {
        {"the data folder", [&] { return data; }, true},
        {"the data folder with a trailing separator", [&] { return fs::path(data.string() + "/"); }, true},
        {"the data folder through STATIC/..", [&] { return data / "STATIC" / ".."; }, true},
        {"a new folder inside a data folder", [&] { return data / "USECODE" / "mod"; }, true},
        {"STATIC linked to a folder two deep", [&] { return linked(data / "SOUND/VOICES", "STATIC"); }, true},
        {"VASTMARK.JSON linked to a shipped file",
         [&] { return linked(data / "USECODE/EUSECODE.FLX", "VASTMARK.JSON"); }, true},
        {"a mod in the mods folder with STATIC linked to the data's",
         [&] {
             fs::create_directory_symlink(data / "STATIC", data / "mods/editor/STATIC");
             return data / "mods/editor";
         },
         true},
        {"a mods folder linked to STATIC",
         [&] {
             fs::remove_all(data / "mods");
             fs::create_directory_symlink(data / "STATIC", data / "mods");
             return data / "mods/new";
         },
         true},
        {"a folder beside the data folder", [&] { return work / "mod"; }, false},
        {"a mod in the mods folder", [&] { return data / "mods/editor"; }, false},
        {"a new mod in the mods folder", [&] { return data / "mods/new/"; }, false},
        {"the mods folder itself", [&] { return data / "mods"; }, false},
        {"a mods folder not made yet",
         [&] {
             fs::remove_all(data / "mods");
             return data / "mods/new";
         },
         false},
        {"a link to a folder elsewhere",
         [&] {
             fs::create_directories(work / "elsewhere");
             fs::create_directory_symlink(work / "elsewhere", work / "mod");
             return work / "mod";
         },
         false},
        {"the data folder's parent", [&] { return dir.path(); }, false},
    };
    for (const Case& c : cases) {
        const fs::path mod = c.mod();
        EXPECT_EQ(writes_into_data_folder(data, mod), c.into_data) << c.name;
        EXPECT_EQ(error_text([&] { check_mod_folder(data, mod); }), c.into_data ? never_overwritten : "") << c.name;
        fs::remove_all(work / "mod");
        fs::remove(data / "mods/editor/STATIC");
        if (fs::is_symlink(data / "mods")) fs::remove(data / "mods");
        fs::create_directories(data / "mods/editor");
    }
}

// The data folder is every folder reached from it through its links too, each walked once.
TEST(ModFolderGuardLinks, TheDataFolderIsWhatItsLinksReach) {
    struct Case {
        const char* name;
        std::function<fs::path(const GuardFolders&)> mod;  // makes the case, gives the mod folder
        bool into_data;
    };
    const auto linked = [](const GuardFolders& f, const fs::path& target, const fs::path& name) {
        fs::create_directories((f.work / "mod" / name).parent_path());
        fs::create_symlink(target, f.work / "mod" / name);
        return f.work / "mod";
    };
    // A data sub-folder moved to another disk and linked back in.
    const auto kept_elsewhere = [](const GuardFolders& f, const fs::path& name) {
        const fs::path moved = f.dir / "disk" / name;
        fs::create_directories(moved.parent_path());
        fs::rename(f.data / name, moved);
        fs::create_directory_symlink(moved, f.data / name);
        return moved;
    };
    const Case cases[] = {
        {"STATIC linked to the data folder's STATIC kept on another disk",
         [&](const GuardFolders& f) { return linked(f, kept_elsewhere(f, "STATIC"), "STATIC"); }, true},
        {"STATIC linked to a folder inside a sub-folder kept on another disk",
         [&](const GuardFolders& f) { return linked(f, kept_elsewhere(f, "SOUND") / "VOICES", "STATIC"); }, true},
        {"SAVEGAME linked to the player's saves",
         [&](const GuardFolders& f) { return linked(f, f.data / "SAVEGAME", "SAVEGAME"); }, true},
        {"SAVEGAME linked to where the player's saves are linked",
         [&](const GuardFolders& f) { return linked(f, kept_elsewhere(f, "SAVEGAME"), "SAVEGAME"); }, true},
        {"STATIC a link to nothing", [&](const GuardFolders& f) { return linked(f, f.dir / "nothing", "STATIC"); },
         true},
        {"a mod folder below a link to nothing",
         [](const GuardFolders& f) {
             fs::create_directory_symlink(f.dir / "nothing", f.work / "gone");
             return f.work / "gone" / "mod";
         },
         true},
        {"a data folder whose links loop, a mod beside it",
         [](const GuardFolders& f) {
             fs::create_directory_symlink(f.data, f.data / "SOUND/again");
             fs::create_directory_symlink("..", f.data / "USECODE/up");
             fs::create_directory_symlink("loop", f.data / "loop");
             return f.work / "mod";
         },
         false},
        {"a data folder with links to nothing and to a file, a mod beside it",
         [](const GuardFolders& f) {
             fs::create_directory_symlink(f.dir / "nothing", f.data / "gone");
             fs::create_symlink(f.data / "STATIC/FIXED.DAT", f.data / "file");
             return f.work / "mod";
         },
         false},
    };
    for (const Case& c : cases) {
        const GuardFolders folders;
        const fs::path mod = c.mod(folders);
        EXPECT_EQ(error_text([&] { check_mod_folder(folders.data, mod); }), c.into_data ? never_overwritten : "")
            << c.name;
    }
}

// Where a game played on a mod saves: the mod's own folder, never the data folder's, the player's
// saves among them.
TEST_F(ModFolderGuard, TheSaveFolderOfAModMustNotLieInTheDataFolder) {
    struct Case {
        const char* name;
        fs::path save_folder;
        bool refused;
    };
    fs::create_directories(work / "mod");
    fs::create_directory_symlink(data / "SAVEGAME", work / "mod/SAVEGAME");
    fs::create_directories(work / "static mod");
    fs::create_directory_symlink(data / "STATIC", work / "static mod/SAVEGAME");
    const Case cases[] = {
        {"the player's saves", data / "SAVEGAME", true},
        {"a mod's save folder linked to the player's saves", work / "mod/SAVEGAME", true},
        {"a mod's save folder linked to STATIC", work / "static mod/SAVEGAME", true},
        {"a save folder not made yet in STATIC", data / "STATIC/SAVEGAME", true},
        {"a mod's own save folder", work / "own/SAVEGAME", false},
        {"a save folder of a mod in the mods folder", data / "mods/mission-4/SAVEGAME", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(error_text([&] { check_save_folder(data, c.save_folder); }), c.refused ? save_folder_in_data : "")
            << c.name;
}

// An error that ends the walk early refuses, naming where and why: here a folder whose path is
// too long to be opened.
TEST_F(ModFolderGuard, AWalkThatCannotFinishRefuses) {
    const halvrost::testing::TooDeepFolder deep(data / "SOUND");
    ASSERT_TRUE(deep.made());
    const std::string refusal = "cannot check the data folder: " + deep.first_too_long().string() + ": File name too long";
    EXPECT_EQ(error_text([&] { check_mod_folder(data, work / "mod"); }), refusal);
    EXPECT_EQ(error_text([&] { check_save_folder(data, work / "mod/SAVEGAME"); }), refusal);
}

// What an ordinary user may not do with a folder of the data (root passes over every mode): one
// that may be entered but not listed (mode 0311) is read through by the game all the same, so the
// walk cannot finish there and refuses, naming it; one that may not be entered holds nothing the
// user or the game can reach, and a mod beside the data is written as before.
TEST(ModFolderGuardRights, AFolderThatMayBeEnteredButNotListedRefuses) {
    struct Case {
        const char* name;
        fs::path folder;  // below the data folder
        fs::perms mode;
        bool refused;
    };
    const Case cases[] = {
        {"the data folder, mode 0311", "", static_cast<fs::perms>(0311), true},
        {"a sub-folder, mode 0311", "SOUND", static_cast<fs::perms>(0311), true},
        {"a sub-folder, mode 0000", "SOUND", fs::perms::none, false},
        {"a sub-folder, mode 0600", "SOUND", static_cast<fs::perms>(0600), false},
    };
    for (const Case& c : cases) {
        const GuardFolders folders;
        const fs::path closed = c.folder.empty() ? folders.data : folders.data / c.folder;
        const halvrost::testing::ChildWork run =
            halvrost::testing::run_as_ordinary_user_with_mode(folders.dir.path(), closed, c.mode, [&] {
                return error_text([&] { check_mod_folder(folders.data, folders.work / "mod"); });
            });
        ASSERT_TRUE(run.ran) << run.why_not;
        EXPECT_EQ(run.result,
                  c.refused ? "cannot check the data folder: " + closed.string() + ": Permission denied" : "")
            << c.name;
    }
}

// A link inside the data folder to a place of more folders than any game's data holds (here one of
// 20001, standing for "/" or a home folder) refuses once the walk passes the bound.
TEST_F(ModFolderGuard, AWalkPastTwentyThousandFoldersRefuses) {
    const fs::path wide = dir / "wide";
    fs::create_directory(wide);
    for (int i = 0; i <= 20000; ++i) ASSERT_EQ(::mkdir((wide / std::to_string(i)).c_str(), 0755), 0);
    fs::create_directory_symlink(wide, data / "SOUND/wide");
    const std::string refusal = "cannot check the data folder: " + data.string() + " reaches more than 20000 folders";
    EXPECT_EQ(error_text([&] { check_mod_folder(data, work / "mod"); }), refusal);
}

TEST_F(ModFolderGuard, NoModFolderIsRefusedAndAMissingDataFolderProtectsNothing) {
    EXPECT_EQ(error_text([&] { check_mod_folder(data, ""); }), never_overwritten);
    EXPECT_FALSE(writes_into_data_folder(dir / "missing", dir / "missing"));
}

// Writers replace a file by renaming a new one over the mod's name: a hard link to the shipped file
// is no way into the data, and saving through it leaves the shipped file as it was.
TEST_F(ModFolderGuard, AHardLinkedShippedFileIsReplacedInTheModOnly) {
    const fs::path mod = work / "mod";
    fs::create_directories(mod / "STATIC");
    fs::create_hard_link(data / "STATIC/FIXED.DAT", mod / "STATIC/FIXED.DAT");
    const Bytes shipped = read_whole_file(data / "STATIC/FIXED.DAT");
    ModData mod_data(data, mod);
    MapItem item;
    item.shape = 3;
    mod_data.set_map(9, {item});
    mod_data.save();
    EXPECT_EQ(read_whole_file(data / "STATIC/FIXED.DAT"), shipped);
    EXPECT_TRUE(ModData(data, mod).has_map(9));
    EXPECT_EQ(fs::hard_link_count(data / "STATIC/FIXED.DAT"), 1u);
}

// Both writers of a mod folder's files pass the guard before writing anything.
TEST_F(ModFolderGuard, ModDataAndLevelRecordsRefuseBeforeWriting) {
    fs::create_directories(work / "mod");
    fs::create_directory_symlink(data / "USECODE", work / "mod/STATIC");
    ModData mod_data(data, work / "mod");
    MapItem item;
    item.shape = 3;
    mod_data.set_map(9, {item});
    LevelRecords records;
    records.levels = {{.map = 9}};
    EXPECT_EQ(error_text([&] { mod_data.save(); }), never_overwritten);
    EXPECT_EQ(error_text([&] { records.save(mod_data); }), never_overwritten);
    EXPECT_EQ(error_text([&] { record_levels(mod_data, {}); }), never_overwritten);
    EXPECT_TRUE(mod_data.maps_changed());
    EXPECT_FALSE(fs::exists(data / "USECODE/FIXED.DAT"));
    EXPECT_FALSE(fs::exists(work / "mod/VASTMARK.JSON"));
}

}  // namespace
}  // namespace halvrost::editor::gen
