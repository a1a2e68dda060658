/*
 * Tests how launch settings become folder search lists and an online plan. side_folders builds the
 * language, coldmere and ceiling light folders from the executable's folder and the mod folder.
 * online_plan takes parsed command line options and whether the executable's place is known, and
 * decides where online content comes from and how updates are offered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/command_line.h"
#include "game/online_plan.h"
#include "game/side_folders.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

namespace fs = std::filesystem;
using Paths = std::vector<fs::path>;

// List order is search order: beside the executable first, then the working folder, with the mod
// folder's ceiling_lights ahead of both when a mod is given. Languages is a single folder: the
// executable's when it exists, else the relative one. An empty executable path leaves only
// relative entries.
TEST(SideFolders, LooksBesideTheExecutableThenInTheWorkingFolder) {
    testing::TempDir dir;
    const fs::path exe = dir / "bin";
    fs::create_directories(exe);
    SideFolders folders = side_folders(exe, "mods/one");
    EXPECT_EQ(folders.languages, fs::path("languages"));  // none beside the executable
    EXPECT_EQ(folders.coldmere_candidates, (Paths{exe / "coldmere", "coldmere", exe / "isos", "isos"}));
    EXPECT_EQ(folders.light_folders, (Paths{fs::path("mods/one/ceiling_lights"), exe / "ceiling_lights", "ceiling_lights"}));

    fs::create_directory(exe / "languages");
    folders = side_folders(exe, "");
    EXPECT_EQ(folders.languages, exe / "languages");
    EXPECT_EQ(folders.light_folders, (Paths{exe / "ceiling_lights", "ceiling_lights"}));

    folders = side_folders("", "");  // the system could not tell where the executable lies
    EXPECT_EQ(folders.languages, fs::path("languages"));
    EXPECT_EQ(folders.coldmere_candidates, (Paths{"coldmere", "isos"}));
    EXPECT_EQ(folders.light_folders, (Paths{"ceiling_lights"}));
}

// --offline or a capture run such as --png drops the network, yet --online-from still uses the
// local folder; the update offer then becomes local_in_place, and it is none whenever the
// executable's place is unknown. --online-ask turns the plan's number from 1 to -1, and only
// alongside --online-from.
TEST(OnlinePlan, CaptureRunsAndOfflineRunsNeverGoOnline) {
    struct Case {
        std::vector<std::string_view> arguments;
        bool executable_known;
        OnlinePlan plan;
    };
    using S = OnlineSource;
    using U = UpdateOfferKind;
    const Case cases[] = {
        {{}, true, {S::network, std::nullopt, U::worker_thread}},
        {{}, false, {S::network, std::nullopt, U::none}},
        {{"--offline"}, true, {S::none, std::nullopt, U::none}},
        {{"--png", "out.png"}, true, {S::none, std::nullopt, U::none}},
        {{"--online-from", "feed"}, true, {S::local_folder, 1, U::worker_thread}},
        {{"--online-from", "feed", "--online-ask"}, true, {S::local_folder, -1, U::worker_thread}},
        {{"--online-from", "feed", "--offline"}, true, {S::local_folder, 1, U::local_in_place}},
        {{"--online-from", "feed", "--png", "out.png"}, true, {S::local_folder, 1, U::local_in_place}},
        {{"--online-from", "feed", "--png", "out.png"}, false, {S::local_folder, 1, U::none}},
        {{"--online-ask"}, true, {S::network, std::nullopt, U::worker_thread}},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse_command_line(c.arguments);
        EXPECT_TRUE(online_plan(line.options, c.executable_known) == c.plan)
            << ::testing::PrintToString(c.arguments) << " executable known " << c.executable_known;
    }
}

}  // namespace
}  // namespace halvrost
