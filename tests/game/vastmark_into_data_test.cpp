// The procedural mode given a mods folder that really lies in the data folder, through a link, a
// ".." in the data folder's path or a bind mount (also in a data sub-folder kept on another disk and
// linked in): the run is refused as a mod folder naming the data folder is, the refusal shows in the
// window, the title menu comes back once it is closed, and nothing under the test's folder changes.
// The mode only ever writes a mission folder it has just made, so a link inside a mod folder (a
// linked STATIC or FIXED.DAT) cannot reach it; its mods folder can. A mission folder's record
// larger than a record file may be is refused the same way, and kept. So is a data folder that an
// ordinary user may enter but not list, which cannot be checked.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game_fixture.h"
#include "gen/level_records.h"
#include "support/bind_mount.h"
#include "support/file_text.h"
#include "support/folder_snapshot.h"
#include "support/ordinary_user.h"
#include "ui/message_dialog.h"

namespace halvrost {
namespace {

namespace fs = std::filesystem;
using testing::BindMount;
using testing::folder_snapshot;
using testing::GameFolder;

constexpr std::uint32_t generating_seed = 4;  // a mission the kit's map 1 gives at the first try
constexpr const char* run_refused = "ERROR:\n\nUnable to start Vastmark.\n\n";

// The data folder as the game is given it, and the bind mount that makes its mods folder reach
// the data while the run goes on.
struct ReachingMods {
    fs::path data;
    std::optional<BindMount> mount;
};

struct ModsSetUp {
    const char* name;
    ReachingMods (*make)(const GameFolder& folder);
};

// The data folder's STATIC moved to a disk of its own beside it and linked back in, as users keep
// game files on another disk; the mods folder is a relative link to the data folder's STATIC.
ReachingMods mods_into_static_kept_elsewhere(const GameFolder& folder) {
    fs::create_directory(folder.folder() / "disk");
    fs::rename(folder.data() / "STATIC", folder.folder() / "disk/STATIC");
    fs::create_directory_symlink(folder.folder() / "disk/STATIC", folder.data() / "STATIC");
    fs::create_directory_symlink("data/STATIC", folder.folder() / "mods");
    return ReachingMods{folder.data(), std::nullopt};
}

const ModsSetUp linked_mods_set_ups[] = {
    {"mods folder linked to the data folder",
     [](const GameFolder& folder) {
         fs::create_directory_symlink(folder.data(), folder.folder() / "mods");
         return ReachingMods{folder.data(), std::nullopt};
     }},
    {"mods folder linked to the data folder's STATIC",
     [](const GameFolder& folder) {
         fs::create_directory_symlink(folder.data() / "STATIC", folder.folder() / "mods");
         return ReachingMods{folder.data(), std::nullopt};
     }},
    // Beside data/STATIC/.. lies data/STATIC/mods.
    {"data folder given as data/STATIC/..",
     [](const GameFolder& folder) {
         return ReachingMods{folder.data() / "STATIC" / "..", std::nullopt};
     }},
    {"mods folder linked to the data folder's STATIC kept on another disk", mods_into_static_kept_elsewhere},
};

const ModsSetUp mounted_mods_set_up{
    "mods folder bind-mounted from the data folder", [](const GameFolder& folder) {
        fs::create_directory(folder.folder() / "mods");
        return ReachingMods{folder.data(), BindMount{folder.data(), folder.folder() / "mods"}};
    }};

// A game on the data folder as given, started, whose next procedural run takes the seed above.
std::unique_ptr<Game> started_game(const fs::path& data) {
    auto game = std::make_unique<Game>(data, "", "");
    game->new_game(2);
    game->tick(testing::capture_dt);
    game->set_next_vastmark_seed(generating_seed);
    return game;
}

// A procedural run on the data folder: what it printed on standard error, what the window showed,
// and whether the title menu came back once the message was closed with a key.
std::string refused_run(const fs::path& data) {
    const std::unique_ptr<Game> game = started_game(data);
    ::testing::internal::CaptureStderr();
    game->request_vastmark(3);
    game->tick(testing::capture_dt);
    std::string seen = ::testing::internal::GetCapturedStderr();
    const MessageDialog* box = game->message_box();
    seen += box != nullptr ? "shown: " + box->text() : "nothing shown";
    if (game->title_menu() != nullptr) seen += "\nthe menu came back with the message";
    game->key_event(0x1C, false, true, 0, 13);
    game->key_event(0x1C, false, false, 0, 0);
    game->tick(testing::capture_dt);
    seen += game->title_menu() != nullptr && game->message_box() == nullptr ? "\nthen the menu" : "\nthen no menu";
    if (game->vastmark_seed() != 0) seen += "\na run started";
    return seen;
}

std::string refusal_seen(const std::string& refusal) {
    return "Halvrost: Vastmark: " + refusal + "\nshown: " + run_refused + refusal + "\nthen the menu";
}

const std::string data_refusal = "no mod folder: the original data are never overwritten";

void expect_run_refused(const ModsSetUp& set_up) {
    SCOPED_TRACE(set_up.name);
    const GameFolder folder("vastmark");
    const ReachingMods mods = set_up.make(folder);
    const testing::FolderSnapshot before = folder_snapshot(folder.folder());
    std::string seen;
    if (mods.mount) {
        const testing::MountedRun run = testing::run_with_bind_mounts({*mods.mount}, [&] { return refused_run(mods.data); });
        if (!run.mounted) GTEST_SKIP() << "no bind mount here, so that set-up is not tried: " << run.why_not;
        seen = run.result;
    } else {
        seen = refused_run(mods.data);
    }
    EXPECT_EQ(seen, refusal_seen(data_refusal));
    EXPECT_EQ(folder_snapshot(folder.folder()), before);
}

TEST(VastmarkIntoData, RunRefusesAModsFolderReachingTheData) {
    for (const ModsSetUp& set_up : linked_mods_set_ups) expect_run_refused(set_up);
}

TEST(VastmarkIntoData, RunRefusesAModsFolderBindMountedFromTheData) { expect_run_refused(mounted_mods_set_up); }

// The set-up above run as an ordinary user (root passes over the folder's mode). Mode 0311 lets the
// user and the game read through the data folder but not list it: the check cannot finish there,
// so the run is refused, naming it. With mode 0711 the check lists it and refuses the mods folder
// as reaching the data.
TEST(VastmarkIntoData, RunRefusesADataFolderItMayEnterButNotList) {
    for (const testing::EnteringRights& r : testing::entering_rights) {
        SCOPED_TRACE(r.name);
        const GameFolder folder("vastmark");
        const ReachingMods mods = mods_into_static_kept_elsewhere(folder);
        const testing::FolderSnapshot before = folder_snapshot(folder.folder());
        const testing::ChildWork run = testing::run_as_ordinary_user_with_mode(
            folder.folder(), folder.data(), r.mode, [&] { return refused_run(mods.data); });
        ASSERT_TRUE(run.ran) << run.why_not;
        EXPECT_EQ(run.result, refusal_seen(r.listed ? data_refusal
                                                    : "cannot check the data folder: " + folder.data().string() +
                                                          ": Permission denied"));
        EXPECT_EQ(folder_snapshot(folder.folder()), before);
    }
}

// The seed's mission folder is there, with a record one byte larger than a record file may be: the run
// is refused before the file is read, in the window too, and the folder stays as it was.
TEST(VastmarkIntoData, RunRefusesARecordFileLargerThanAnyMods) {
    const GameFolder folder("vastmark");
    const fs::path mission = folder.folder() / "mods" / ("mission-" + std::to_string(generating_seed));
    fs::create_directories(mission / "STATIC");
    std::string records = "{\"version\": 17, \"levels\": [{\"map\": 9, \"seed\": 4, \"source_map\": 1}]}";
    records.resize(editor::gen::level_records_file_bound() + 1, ' ');
    testing::write_text(mission / "VASTMARK.JSON", records);
    fs::copy_file(folder.data() / "STATIC/FIXED.DAT", mission / "STATIC/FIXED.DAT");
    const testing::FolderSnapshot before = folder_snapshot(folder.folder());
    EXPECT_EQ(refused_run(folder.data()),
              refusal_seen((mission / "VASTMARK.JSON").string() +
                           " is 376717 bytes, larger than a record file may be (376716 bytes)"));
    EXPECT_EQ(folder_snapshot(folder.folder()), before);
}

// A data folder written with a trailing separator keeps its mods folder inside itself: that is
// where mod folders belong, so the run writes there and leaves every other file as it was.
TEST(VastmarkIntoData, ModsFolderInsideADataFolderWrittenWithASeparatorIsWritten) {
    const GameFolder folder("vastmark");
    const std::unique_ptr<Game> game = started_game(folder.data().string() + "/");
    const auto outside_mods = [&] {
        testing::FolderSnapshot snapshot = folder_snapshot(folder.data());
        std::erase_if(snapshot, [](const auto& entry) { return entry.first.starts_with("mods"); });
        return snapshot;
    };
    const testing::FolderSnapshot before = outside_mods();

    ::testing::internal::CaptureStdout();
    game->request_vastmark(3);
    game->tick(testing::capture_dt);
    const fs::path mission = folder.data() / "mods" / ("mission-" + std::to_string(generating_seed));
    EXPECT_TRUE(::testing::internal::GetCapturedStdout().ends_with(" in " + mission.string() + "\n"));
    EXPECT_EQ(game->mod_folder(), mission);
    EXPECT_TRUE(fs::is_regular_file(mission / "STATIC" / "FIXED.DAT"));
    EXPECT_EQ(outside_mods(), before);
}

}  // namespace
}  // namespace halvrost
