// The game's online side as the program entry wires it: the fetch from an --online-from folder, the
// forced online mode that never reaches the settings, the title menu's MenuOnline with an update
// installed through it, the restart, and both online command-line forms of the program.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "game/capture_rules.h"
#include "game/online_start.h"
#include "game_fixture.h"
#include "program_child.h"
#include "sample-data/online_folder_data.h"
#include "sample-data/online_packages_data.h"
#include "support/file_text.h"

namespace halvrost::testing {
namespace {

namespace fs = std::filesystem;

class OnlineWiring : public ::testing::Test {
protected:
    OnlineWiring() : game_(folder_.make_game()) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        sample::write_online_folder(online(), {.download_prefix = build_endpoints().release_download_prefix,
                                               .now = std::chrono::duration_cast<std::chrono::seconds>(now).count()});
        fs::create_directories(install());
        write_text(executable(), "old program");
        game_->settings().checkupdates = -1;
    }
    fs::path online() const { return folder_.folder() / "online"; }
    fs::path install() const { return folder_.folder() / "install"; }
    fs::path executable() const { return install() / sample::sample_executable_name; }

    GameFolder folder_;
    std::unique_ptr<Game> game_;
};

TEST_F(OnlineWiring, WhatEachLaunchGives) {
    struct Case {
        const char* name;
        bool online_from, online_ask, offline;
        bool menu;
        bool ask_first;
        const char* newer;
    } cases[] = {
        {"online folder", true, false, false, true, false, "1.97.0"},
        {"online folder, ask", true, true, false, true, true, ""},
        {"offline", false, false, true, false, false, ""},
    };
    for (const Case& c : cases) {
        const GameFolder folder;
        auto game = folder.make_game();
        game->settings().checkupdates = -1;
        LaunchOptions options;
        if (c.online_from) options.online_folder = online();
        options.online_ask = c.online_ask;
        options.offline = c.offline;
        start_online_side(*game, options, {}, {});
        MenuOnline* menu = game->online_menu();
        ASSERT_EQ(menu != nullptr, c.menu) << c.name;
        EXPECT_EQ(game->settings().checkupdates, -1) << c.name;  // the forced mode is not a setting
        if (!menu) continue;
        EXPECT_EQ(menu->ask_first(), c.ask_first) << c.name;
        EXPECT_EQ(menu->newer_release(), c.newer) << c.name;
        EXPECT_FALSE(menu->can_install()) << c.name;  // no executable: no offer
    }
}

TEST_F(OnlineWiring, TheMenuInstallsTheUpdateAndAsksForTheRestart) {
    LaunchOptions options;
    options.online_folder = online();
    options.offline = true;  // the offer then runs from the folder on this thread
    start_online_side(*game_, options, executable(), {});
    MenuOnline* menu = game_->online_menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->news().empty());
    ASSERT_TRUE(menu->can_install());
    menu->start_install();
    EXPECT_EQ(menu->install_progress().phase, install_phase::installed) << menu->install_progress().message;
    EXPECT_EQ(read_text(executable()), sample::sample_new_program);
    EXPECT_FALSE(game_->restart_requested());
    menu->restart();
    EXPECT_TRUE(game_->restart_requested());
    EXPECT_TRUE(game_->quit_requested());
}

TEST_F(OnlineWiring, MarkingNewsReadSavesTheAnswerNotTheForcedMode) {
    const fs::path settings = folder_.folder() / "saved.cfg";
    game_->set_settings_path(settings);
    LaunchOptions options;
    options.online_folder = online();
    start_online_side(*game_, options, {}, {});
    MenuOnline* menu = game_->online_menu();
    ASSERT_NE(menu, nullptr);
    menu->mark_news_read();
    const Config saved = read_config(settings);
    EXPECT_EQ(saved.checkupdates, -1);
    ASSERT_FALSE(menu->news().empty());
    EXPECT_EQ(saved.newsseen.size(), menu->news().size());
    menu->set_online_mode(0);
    EXPECT_EQ(read_config(settings).checkupdates, 0);
    EXPECT_TRUE(menu->news().empty());
}

std::vector<std::string> news_titles(MenuOnline& menu) {
    std::vector<std::string> titles;
    for (const NewsItem& item : menu.news()) titles.push_back(item.title);
    return titles;
}

// The tick takes what the fetch brought (here: the news in a newly chosen language) only while the
// title menu is open, not under another screen.
TEST_F(OnlineWiring, TheTickPollsTheFetchOnlyForTheTitleMenu) {
    LaunchOptions options;
    options.online_folder = online();
    start_online_side(*game_, options, {}, {});
    MenuOnline* menu = game_->online_menu();
    ASSERT_NE(menu, nullptr);
    const std::vector<std::string> before = news_titles(*menu);
    ASSERT_FALSE(before.empty());
    game_->settings().language = "de";
    game_->show_modal(std::make_unique<IdleScreen>(), [this](ModalGump&) { game_->screen_closed(); });
    game_->tick(capture_tick_microseconds);
    EXPECT_EQ(news_titles(*menu), before) << "polled under another screen";
    game_->close_modal();
    game_->open_menu(false);
    game_->tick(capture_tick_microseconds);
    EXPECT_NE(news_titles(*menu), before);
}

TEST(OnlineCommandLine, BothFormsFailFastOnTheBuiltInPlaceholders) {
    TempDir dir;
    // --check-online acts at once: the later --offline and the missing data folder are never read.
    const ProgramRun check = run_game_child({"--check-online", "--offline", "no-such-folder"});
    EXPECT_EQ(check.exit_code, 1);
    EXPECT_EQ(check.out, "this version: v1.96.0\nlatest release: could not be fetched\nnews: could not be fetched\n");
    const ProgramRun install = run_game_child({"--install-update", dir.path().string(), "no-such-folder"});
    EXPECT_EQ(install.exit_code, 1);
    EXPECT_EQ(install.out, "");
    EXPECT_EQ(install.err, "cannot read the latest release\n");
}

}  // namespace
}  // namespace halvrost::testing
