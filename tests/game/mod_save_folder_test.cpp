// Saving while a mod is in force, F5 as the player presses it: a mod whose save folder really lies in
// the data folder (linked to the player's own saves or to a shipped folder, or bind-mounted from
// them) gets the save's usual failure notice, and neither the player's saves nor any other file
// under the test's folder changes; a mod's own save folder takes the save. A data folder that an
// ordinary user may enter but not list cannot be checked, so the save is refused too; a capture
// run's --save-to writes no save folder of the mod, so such a folder does not stop it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/program_messages.h"
#include "game_fixture.h"
#include "gamedata/file_io.h"
#include "program_child.h"
#include "support/bind_mount.h"
#include "support/file_text.h"
#include "support/folder_snapshot.h"
#include "support/ordinary_user.h"
#include "ui/message_dialog.h"
#include "ui/save_slots.h"

namespace halvrost {
namespace {

namespace fs = std::filesystem;
using testing::BindMount;
using testing::folder_snapshot;
using testing::GameFolder;

constexpr std::int32_t f5_save_slot = 13;
const std::string save_failed = "ERROR:\n\nUnable to save game.\n\n";
const std::string save_refused =
    save_failed + "the save folder lies in the data folder: the original data are never overwritten";

// F5 and yes on a game started on the data folder with the mod: the message box's text, or what
// the save did when none came.
std::string quick_save(const fs::path& data, const fs::path& mod) {
    const auto game = std::make_unique<Game>(data, "", mod);
    game->new_game(2);
    game->tick(testing::capture_dt);
    for (const auto& [scan, character] : {std::pair<std::uint8_t, std::uint8_t>{0x3F, 0}, {0x15, 'y'}}) {
        game->key_event(scan, false, true, 0, character);
        game->key_event(scan, false, false, 0, 0);
    }
    if (const MessageDialog* box = game->message_box()) return box->text();
    std::error_code error;
    return fs::is_regular_file(save_slot_path(game->save_folder(), f5_save_slot), error) ? "saved" : "nothing";
}

struct SaveSetUp {
    const char* name;
    std::optional<BindMount> (*make)(const fs::path& data, const fs::path& mod);
    std::string result;
};

// The set-up on a fresh copy of the data whose player has a quick save of the unmodded game; a
// set-up with a bind mount saves where the mount is made, and skips with the system's reason where
// none can be.
void expect_quick_save(const SaveSetUp& set_up) {
    SCOPED_TRACE(set_up.name);
    const GameFolder folder;
    fs::create_directories(folder.data() / "SAVEGAME");
    testing::write_text(save_slot_path(folder.data() / "SAVEGAME", f5_save_slot), "the player's quick save");
    const fs::path mod = folder.folder() / "mods" / "shared";
    fs::create_directories(mod);
    const std::optional<BindMount> mount = set_up.make(folder.data(), mod);
    // The whole test folder, or all but the mod when the save goes into it.
    const auto snapshot = [&] {
        testing::FolderSnapshot files = folder_snapshot(folder.folder());
        if (set_up.result == "saved")
            std::erase_if(files, [](const auto& entry) { return entry.first.starts_with("mods"); });
        return files;
    };
    const testing::FolderSnapshot before = snapshot();
    std::string result;
    if (mount) {
        const testing::MountedRun run = testing::run_with_bind_mounts({*mount}, [&] { return quick_save(folder.data(), mod); });
        if (!run.mounted) GTEST_SKIP() << "no bind mount here, so that set-up is not tried: " << run.why_not;
        result = run.result;
    } else {
        result = quick_save(folder.data(), mod);
    }
    EXPECT_EQ(result, set_up.result);
    EXPECT_EQ(snapshot(), before);
}

TEST(ModSaveFolder, QuickSaveRefusesASaveFolderLinkedIntoTheDataFolder) {
    const SaveSetUp set_ups[] = {
        {"SAVEGAME linked to the player's saves",
         [](const fs::path&, const fs::path& mod) -> std::optional<BindMount> {
             fs::create_directory_symlink("../../data/SAVEGAME", mod / "SAVEGAME");
             return std::nullopt;
         },
         save_refused},
        {"SAVEGAME linked to the shipped STATIC",
         [](const fs::path& data, const fs::path& mod) -> std::optional<BindMount> {
             fs::create_directory_symlink(data / "STATIC", mod / "SAVEGAME");
             return std::nullopt;
         },
         save_refused},
        {"the mod's own SAVEGAME",
         [](const fs::path&, const fs::path&) -> std::optional<BindMount> { return std::nullopt; }, "saved"},
    };
    for (const SaveSetUp& set_up : set_ups) expect_quick_save(set_up);
}

TEST(ModSaveFolder, QuickSaveRefusesASaveFolderBindMountedFromThePlayersSaves) {
    expect_quick_save({"SAVEGAME bind-mounted from the player's saves",
                       [](const fs::path& data, const fs::path& mod) -> std::optional<BindMount> {
                           fs::create_directory(mod / "SAVEGAME");
                           return BindMount{data / "SAVEGAME", mod / "SAVEGAME"};
                       },
                       save_refused});
}

// The data folder as a user had it: its STATIC kept on another disk and linked in, the mod's
// SAVEGAME linked to the data folder's STATIC, saved as an ordinary user (root passes over the
// folder's mode). Mode 0311 lets the user and the game read through the data folder but not list
// it: the check cannot finish there, so the save is refused, naming it. With mode 0711 the check
// lists it and refuses the save folder as lying in the data folder.
TEST(ModSaveFolder, QuickSaveRefusesADataFolderItMayEnterButNotList) {
    for (const testing::EnteringRights& r : testing::entering_rights) {
        SCOPED_TRACE(r.name);
        const GameFolder folder;
        fs::create_directory(folder.folder() / "disk");
        fs::rename(folder.data() / "STATIC", folder.folder() / "disk/STATIC");
        fs::create_directory_symlink(folder.folder() / "disk/STATIC", folder.data() / "STATIC");
        const fs::path mod = folder.folder() / "mods" / "shared";
        fs::create_directories(mod);
        fs::create_directory_symlink("../../data/STATIC", mod / "SAVEGAME");
        const testing::FolderSnapshot before = folder_snapshot(folder.folder());
        const testing::ChildWork run = testing::run_as_ordinary_user_with_mode(
            folder.folder(), folder.data(), r.mode, [&] { return quick_save(folder.data(), mod); });
        ASSERT_TRUE(run.ran) << run.why_not;
        EXPECT_EQ(run.result, r.listed ? save_refused
                                       : save_failed + "cannot check the data folder: " + folder.data().string() +
                                             ": Permission denied");
        EXPECT_EQ(folder_snapshot(folder.folder()), before);
    }
}

// A folder in the data folder that the ordinary user may enter but not list: a capture run with
// --mod writes its --save-to file and its picture, as it writes nothing into the mod's save folder,
// while F5 in the same set-up is refused as before.
TEST(ModSaveFolder, ACaptureRunSavesToItsFileBesideAFolderItMayEnterButNotList) {
    const GameFolder folder;
    const fs::path mod = folder.folder() / "mods" / "shared", closed = folder.data() / "closed",
                   shot = folder.folder() / "shot.png", saved = folder.folder() / "run.sav";
    fs::create_directories(mod);
    fs::create_directory(closed);
    const testing::ChildWork run =
        testing::run_as_ordinary_user_with_mode(folder.folder(), closed, static_cast<fs::perms>(0311), [&] {
            const testing::ProgramRun capture =
                testing::run_game_child({folder.data().string(), "--mod", mod.string(), "--new-game", "--frames", "2",
                                         "--png", shot.string(), "--save-to", saved.string()});
            return "exit " + std::to_string(capture.exit_code) + ": " + capture.err +
                   "; F5: " + quick_save(folder.data(), mod);
        });
    ASSERT_TRUE(run.ran) << run.why_not;
    EXPECT_EQ(run.result, "exit 0: ; F5: " + save_failed + "cannot check the data folder: " + closed.string() +
                              ": Permission denied");
    EXPECT_TRUE(testing::read_text(shot).starts_with("\x89PNG"));
    EXPECT_EQ(slot_description(read_whole_file(saved)), "run");
    EXPECT_FALSE(fs::exists(mod / "SAVEGAME"));
}

}  // namespace
}  // namespace halvrost
