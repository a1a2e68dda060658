// The title menu over the game: opening and closing it, its result, the chooser's palette, the
// message box under it, its banner lines; and the movies: the queue, plain names only, a key held
// from before the start, and the autosave after a movie.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/capture_rules.h"
#include "game/menu_banner.h"
#include "game_fixture.h"
#include "ui/screen_keys.h"
#include "world/player/key_input.h"

namespace halvrost {
namespace {

using testing::GameFolder;

// Each test drives a started Game from outside: it feeds key presses and releases, ticks of
// capture_tick_microseconds and direct menu calls such as open_entry and key, then reads the
// results through accessors like title_menu, world, key_input, settings and movie_playing. The
// GameMenu fixture builds every game from its own GameFolder, and GameMovie adds a bounded tick
// loop on top. Movie tests add their files to the folder before playing, because a name only
// starts when its file is there. The banner test calls port_banner and data_banner with no game at
// all.
constexpr std::uint8_t escape_scan = 0x01, space_scan = 0x39;

// Sends a press and then a release of the same key, so the key is not left held for whatever the
// test does next.
void tap(Game& game, std::uint8_t scan, std::uint8_t character) {
    game.key_event(scan, false, true, 0, character);
    game.key_event(scan, false, false, 0, character);
}

// A key release reaches the menu with code 0: its palette and finish checks only.
void release_key(Game& game) { game.key_event(0x1E, false, false, 0, 'a'); }

class GameMenu : public ::testing::Test {
protected:
    // Declared before game_ so it is built first, which game_'s initializer needs; members are
    // destroyed in reverse, so the game goes before its folder.
    GameFolder folder_;
    std::unique_ptr<Game> game_ = folder_.make_started_game();
};

TEST_F(GameMenu, EscOpensTheMenuAndBackToTheGameRestoresThePlay) {
    tap(*game_, escape_scan, 27);
    ASSERT_NE(game_->title_menu(), nullptr);
    // Opening the menu switches to the menu repeat delay, shows pointer shape 37, hides the status
    // bar and moves the palette off base_palette; the checks after back_to_game expect each of
    // these undone.
    EXPECT_EQ(game_->key_input().repeat_delay(), KeyInput::menu_repeat_delay);
    EXPECT_EQ(game_->mouse_pointer().current_shape(), 37);
    EXPECT_TRUE(game_->mouse_pointer().visible);
    EXPECT_EQ(game_->world().status_bar_shown, 0);
    EXPECT_NE(game_->world().palette, game_->world().base_palette);
    EXPECT_TRUE(game_->menu_or_screen_open());

    // Choosing an entry does not close the menu by itself; the release that follows runs the
    // finish check that acts on the choice.
    game_->title_menu()->open_entry(menu_action::back_to_game);
    release_key(*game_);
    EXPECT_EQ(game_->title_menu(), nullptr);
    EXPECT_EQ(game_->key_input().repeat_delay(), KeyInput::play_repeat_delay);
    EXPECT_EQ(game_->world().status_bar_shown, 1);
    EXPECT_EQ(game_->world().palette, game_->world().base_palette);
    EXPECT_EQ(game_->world().palette_override, 0);
    EXPECT_FALSE(game_->mouse_pointer().visible);
    EXPECT_FALSE(game_->quit_requested());
}

TEST_F(GameMenu, QuitLeavesTheMenuLookAndAsksToQuit) {
    tap(*game_, escape_scan, 27);
    game_->title_menu()->open_entry(menu_action::quit);
    release_key(*game_);
    EXPECT_EQ(game_->title_menu(), nullptr);
    EXPECT_TRUE(game_->quit_requested());
    // Unlike back_to_game, quitting leaves the status bar hidden.
    EXPECT_EQ(game_->world().status_bar_shown, 0);
}

TEST_F(GameMenu, TheChooserSwitchesToItsPaletteOnce) {
    tap(*game_, escape_scan, 27);
    // Kept so the chooser's palette can be compared against the menu's own.
    const auto menu_palette = game_->world().palette;
    game_->title_menu()->open_entry(menu_action::new_game);
    release_key(*game_);
    EXPECT_NE(game_->world().palette, menu_palette);
    // The chooser shows shape 38, where the menu showed 37.
    EXPECT_EQ(game_->mouse_pointer().current_shape(), 38);
    // A palette set meanwhile stays: no second switch while the chooser is open.
    game_->world().palette = menu_palette;
    release_key(*game_);
    EXPECT_EQ(game_->world().palette, menu_palette);
}

TEST_F(GameMenu, MessagesUnderTheMenuAreDropped) {
    tap(*game_, escape_scan, 27);
    game_->show_message("dropped");
    // While the title menu is open, no message box is created.
    EXPECT_EQ(game_->message_box(), nullptr);
}

TEST_F(GameMenu, TheMenuOpensOnceAndStopsNoFrame) {
    tap(*game_, escape_scan, 27);
    MainMenu* first = game_->title_menu();
    // A second open_menu keeps the same menu object rather than building a new one, and the tick
    // after it does not close it.
    game_->open_menu(false);
    EXPECT_EQ(game_->title_menu(), first);
    game_->tick(capture_tick_microseconds);
    EXPECT_NE(game_->title_menu(), nullptr);
}

TEST_F(GameMenu, CapturesReachTheBindingPagesOfTheMenusOptions) {
    tap(*game_, escape_scan, 27);
    MainMenu* menu = game_->title_menu();
    menu->open_entry(menu_selection::options);
    // The key counts follow the order of the entries on each page, so adding or moving an entry
    // changes these paths.
    for (int i = 0; i < 8; ++i) menu->key(screen_key::down);  // to DONE
    // ENHANCEMENTS, its CONTROLS page, the keyboard page and a capture on MOVE FORWARD.
    for (const std::uint16_t code : {screen_key::left, screen_key::enter, screen_key::enter, screen_key::enter,
                                     screen_key::enter})
        menu->key(code);
    EXPECT_TRUE(game_->wants_key_capture());
    // The captured scan code lands unchanged in keymap[0], the MOVE FORWARD slot.
    game_->key_capture(0x39);
    EXPECT_FALSE(game_->wants_key_capture());
    EXPECT_EQ(game_->settings().keymap[0], 0x39u);
    for (const std::uint16_t code : {screen_key::escape, screen_key::down, screen_key::enter, screen_key::enter})
        menu->key(code);  // back to CONTROLS, the controller page, a capture on FIRE
    EXPECT_TRUE(game_->wants_pad_capture());
    // pad_code(2) is expected to leave 1 in padmap[2], so the stored value is not simply the code
    // passed in.
    game_->pad_code(2);
    EXPECT_EQ(game_->settings().padmap[2], 1);
}

TEST_F(GameMenu, SettingsAreWrittenOnlyWithAPath) {
    const std::filesystem::path file = folder_.folder() / "settings.cfg";
    game_->set_fullscreen(!game_->settings().fullscreen);
    // With no settings path set, a change is not written anywhere.
    game_->settings_changed();
    EXPECT_FALSE(std::filesystem::exists(file));

    game_->set_settings_path(file);
    // Setting the same value counts as no change, so no file appears.
    game_->set_fullscreen(game_->settings().fullscreen);  // unchanged: nothing written
    EXPECT_FALSE(std::filesystem::exists(file));
    game_->set_fullscreen(!game_->settings().fullscreen);
    EXPECT_TRUE(std::filesystem::exists(file));

    // A failed write is printed and the game goes on.
    game_->set_settings_path(folder_.folder());
    ::testing::internal::CaptureStderr();
    // The path now names the folder itself, so the write fails. The value still has to change,
    // because an unchanged value writes nothing.
    game_->set_fullscreen(!game_->settings().fullscreen);
    EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty());
}

// port_banner uppercases the name and puts "PORT V" in front, dropping one leading v or V:
// "v1.96.0" gives "PORT V1.96.0" and "3.0" gives "PORT V3.0". An empty name gives an empty line.
// data_banner leaves the language as given and puts UNKNOWN in place of empty fields.
TEST(MenuBanner, Lines) {
    struct Case {
        const char* port;
        const char* expected;
    };
    for (const Case& c : {Case{"v1.96.0", "PORT V1.96.0"}, Case{"V2", "PORT V2"}, Case{"3.0", "PORT V3.0"},
                          Case{"", ""}})
        EXPECT_EQ(port_banner(c.port), c.expected) << c.port;
    EXPECT_EQ(data_banner("1.23", "en"), "GAME DATA V1.23 en");
    EXPECT_EQ(data_banner("", ""), "GAME DATA UNKNOWN UNKNOWN LANGUAGE");
}

class GameMovie : public GameMenu {
protected:
    // Stops early once the movie ends, so ticks is only an upper bound; callers check
    // movie_playing afterwards to tell an ended movie from a run that hit the bound.
    void run_until_done(int ticks) {
        for (int i = 0; i < ticks && game_->movie_playing(); ++i) game_->tick(capture_tick_microseconds);
    }
};

TEST_F(GameMovie, AQueueWhoseFirstMovieIsMissingStartsTheSecond) {
    folder_.add_movie("T02");
    // T01 has no file in the folder, so the queue skips it and starts T02.
    game_->queue_movies({"T01", "T02"});
    EXPECT_TRUE(game_->movie_playing());
}

TEST_F(GameMovie, OnlyPlainNamesStart) {
    folder_.add_movie("T02");
    // Path separators of either kind, parent references, an empty name and a name with no file are
    // all refused.
    for (const char* name : {"../FLICS/T02", "FLICS/T02", "..\\T02", "", "T01"}) {
        game_->play_movie(name, MovieKind::immediate);
        EXPECT_FALSE(game_->movie_playing()) << name;
    }
    // A lowercase name still finds the file added as T02.
    game_->play_movie("t02", MovieKind::immediate);
    EXPECT_TRUE(game_->movie_playing());
}

TEST_F(GameMovie, AKeyHeldAtTheStartSkipsOnlyAfterItsRelease) {
    folder_.add_movie("T02");
    // Space is held down before the movie starts.
    game_->key_event(space_scan, false, true, 0, ' ');
    game_->play_movie("T02", MovieKind::immediate);
    game_->tick(capture_tick_microseconds);
    game_->tick(capture_tick_microseconds);
    ASSERT_TRUE(game_->movie_playing());
    // Releasing alone does not skip; only a fresh press after the release ends the movie within
    // three ticks.
    game_->key_event(space_scan, false, false, 0, ' ');
    game_->tick(capture_tick_microseconds);
    ASSERT_TRUE(game_->movie_playing());
    game_->key_event(space_scan, false, true, 0, ' ');
    run_until_done(3);
    EXPECT_FALSE(game_->movie_playing());
}

TEST_F(GameMovie, TheEndRequestsAnAutosaveOnlyOutsideTheMenu) {
    folder_.add_movie("T02");
    game_->settings().autosave = true;
    game_->play_movie("T02", MovieKind::immediate);
    run_until_done(2000);
    ASSERT_FALSE(game_->movie_playing());
    EXPECT_TRUE(game_->autosave_armed());

    // The second game uses the same folder, so it finds the same T02 file.
    auto under_menu = folder_.make_started_game();
    under_menu->settings().autosave = true;
    // The menu is opened before the movie starts, so the movie ends under it.
    under_menu->open_menu(false);
    under_menu->play_movie("T02", MovieKind::immediate);
    for (int i = 0; i < 2000 && under_menu->movie_playing(); ++i) under_menu->tick(capture_tick_microseconds);
    ASSERT_FALSE(under_menu->movie_playing());
    EXPECT_FALSE(under_menu->autosave_armed());
    EXPECT_EQ(under_menu->world().palette_override, 1);  // cycling stays paused under the menu
}

TEST_F(GameMovie, TheTitlePlaysBothMoviesOverTheMenu) {
    folder_.add_movie("T01");
    folder_.add_movie("T02");
    game_->settings().autosave = true;
    game_->start_at_title();
    ASSERT_NE(game_->title_menu(), nullptr);
    ASSERT_TRUE(game_->movie_playing());
    // A new movie starts its frame count again.
    std::int64_t frames = game_->movie()->frame_counter();
    int movies = 1;
    for (int i = 0; i < 4000 && game_->movie_playing(); ++i) {
        game_->tick(capture_tick_microseconds);
        // Once the queue finishes, movie() can be null after a tick; breaking here avoids reading
        // a missing movie.
        if (!game_->movie()) break;
        // A frame count lower than the last one marks the switch to the next movie.
        if (game_->movie()->frame_counter() < frames) ++movies;
        frames = game_->movie()->frame_counter();
    }
    EXPECT_FALSE(game_->movie_playing());
    EXPECT_EQ(movies, 2);
    EXPECT_NE(game_->title_menu(), nullptr);
    // Both movies ended over the title menu, so no autosave is armed.
    EXPECT_FALSE(game_->autosave_armed());
}

}  // namespace
}  // namespace halvrost
