// The procedural mode given a mods folder that really lies in the data folder, through a link, a
// ".." in the data folder's path or a bind mount: the run is refused as a mod folder naming the data
// folder is, the title menu comes back, and nothing under the test's folder changes. The mode only
// ever writes a mission folder it has just made, so a link inside a mod folder (a linked STATIC or
// FIXED.DAT) cannot reach it; its mods folder can.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game_fixture.h"
#include "support/bind_mount.h"
#include "support/folder_snapshot.h"

namespace halvrost {
namespace {

namespace fs = std::filesystem;
using testing::BindMount;
using testing::folder_snapshot;
using testing::GameFolder;

constexpr std::uint32_t generating_seed = 4;  // a mission the kit's map 1 gives at the first try

// The data folder as the game is given it, and the bind mount that makes its mods folder reach
// the data while the run goes on.
struct ReachingMods {
    fs::path data;
    std::unique_ptr<BindMount> mount;
};

struct ModsSetUp {
    const char* name;
    ReachingMods (*make)(const GameFolder& folder);
};

const ModsSetUp linked_mods_set_ups[] = {
    {"mods folder linked to the data folder",
     [](const GameFolder& folder) {
         fs::create_directory_symlink(folder.data(), folder.folder() / "mods");
         return ReachingMods{folder.data(), nullptr};
     }},
    {"mods folder linked to the data folder's STATIC",
     [](const GameFolder& folder) {
         fs::create_directory_symlink(folder.data() / "STATIC", folder.folder() / "mods");
         return ReachingMods{folder.data(), nullptr};
     }},
    // Beside data/STATIC/.. lies data/STATIC/mods.
    {"data folder given as data/STATIC/..",
     [](const GameFolder& folder) {
         return ReachingMods{folder.data() / "STATIC" / "..", nullptr};
     }},
};

const ModsSetUp mounted_mods_set_up{
    "mods folder bind-mounted from the data folder", [](const GameFolder& folder) {
        fs::create_directory(folder.folder() / "mods");
        return ReachingMods{folder.data(), std::make_unique<BindMount>(folder.data(), folder.folder() / "mods")};
    }};

// A game on the data folder as given, started, whose next procedural run takes the seed above.
std::unique_ptr<Game> started_game(const fs::path& data) {
    auto game = std::make_unique<Game>(data, "", "");
    game->new_game(2);
    game->tick(testing::capture_dt);
    game->set_next_vastmark_seed(generating_seed);
    return game;
}

void expect_run_refused(const ModsSetUp& set_up) {
    SCOPED_TRACE(set_up.name);
    const GameFolder folder("vastmark");
    const ReachingMods mods = set_up.make(folder);
    ASSERT_TRUE(!mods.mount || mods.mount->mounted()) << mods.mount->error();
    const std::unique_ptr<Game> game = started_game(mods.data);
    const testing::FolderSnapshot before = folder_snapshot(folder.folder());

    ::testing::internal::CaptureStderr();
    game->request_vastmark(3);
    game->tick(testing::capture_dt);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Halvrost: Vastmark: no mod folder: the original data are never overwritten\n");
    EXPECT_NE(game->title_menu(), nullptr);
    EXPECT_EQ(game->vastmark_seed(), 0u);
    EXPECT_EQ(folder_snapshot(folder.folder()), before);
}

TEST(VastmarkIntoData, RunRefusesAModsFolderReachingTheData) {
    for (const ModsSetUp& set_up : linked_mods_set_ups) expect_run_refused(set_up);
}

TEST(VastmarkIntoData, RunRefusesAModsFolderBindMountedFromTheData) {
    {
        const testing::TempDir probe;
        fs::create_directories(probe / "source");
        fs::create_directories(probe / "target");
        const BindMount mount(probe / "source", probe / "target");
        if (!mount.mounted()) GTEST_SKIP() << "no bind mount here, so that set-up is not tried: " << mount.error();
    }
    expect_run_refused(mounted_mods_set_up);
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
