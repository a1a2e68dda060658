// The title menu: key and mouse navigation, its sub-screens and results, and the online items.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/languages.h"
#include "ui/fake_menu_online.h"
#include "ui/main_menu.h"
#include "ui/screen_fixture.h"
#include "ui/screen_keys.h"
#include "ui/update_button_text.h"

namespace halvrost {
namespace {

using screen_key::down, screen_key::enter, screen_key::escape, screen_key::left, screen_key::right, screen_key::up;

// Fixture that points the menu setup at objects it owns, so a menu built by menu() reads these
// shapes, fonts, slot names and settings and writes its selection back into `state`; the
// options_closed callback counts how often the options screen reports closing.
class MainMenuTest : public testing::LanguageTest {
protected:
    MainMenuTest() {
        // Slot 0 gets a name so the load screen has a saved game to pick.
        slots[0] = "First";
        setup.gump_shapes = &shapes.cache;
        setup.fonts = &fonts;
        setup.slot_names = &slots;
        setup.settings = &settings;
        setup.options_closed = [this] { ++options_closed; };
        setup.banner_line_1 = "v1.96.0-test";
    }

    MainMenu menu(bool at_title = true) { return MainMenu(setup, state, at_title); }
    // Online data reaches the menu only once setup.online is set here, so tests without news keep
    // it null.
    void with_news(int count) {
        online.items = testing::short_news(count);
        setup.online = &online;
    }

    testing::SampleScreenShapes shapes;
    FontSet fonts = testing::sample_font_set();
    SlotNames slots;
    Config settings;
    testing::FakeMenuOnline online;
    MenuSetup setup;
    // state[0] is the selected entry, which the menu both starts from and updates as it moves.
    MenuState state{0, 0, 0, 0};
    int options_closed = 0;
};

// From a selection, a key gives a selection.
struct Move {
    std::int32_t from;
    std::uint16_t key;
    std::int32_t to;
};

TEST_F(MainMenuTest, KeyMovesWithAndWithoutTitleListAndNews) {
    const auto run = [&](const std::vector<Move>& moves, const char* what) {
        // A fresh menu is built for each move, starting from `from`, so one move cannot leak into
        // the next check.
        for (const Move& m : moves) {
            state[0] = m.from;
            MainMenu main_menu = menu();
            main_menu.key(m.key);
            EXPECT_EQ(state[0], m.to) << what << ": " << m.from << " key " << m.key;
            EXPECT_FALSE(main_menu.finished());
        }
    };
    // Six entries: up and down step through 0 to 5 in order, right adds 3 and left takes 3, and
    // moves off the grid stay put. The keypad digits act as arrows: '2' down, '8' up, '4' left,
    // '6' right, so '4' from 3 gives 0 and '8' from 4 gives 3.
    run({{2, down, 3}, {1, right, 4}, {5, down, 5}, {5, '6', 5}, {0, up, 0}, {3, '4', 0}, {4, '8', 3}, {3, up, 2},
         {2, '2', 3}, {0, left, 0}},
        "plain");
    setup.title_list = true;
    // The title list, entry 7, sits between 3 and 4 and beside 1, so 1 right goes to 7 and 7 left
    // goes to 1, while 0 right still gives 3.
    run({{3, down, 7}, {7, down, 4}, {7, left, 1}, {1, right, 7}, {7, right, 7}, {4, up, 7}, {7, up, 3}, {0, right, 3}},
        "title list");
    with_news(2);
    // News, entry 8, sits above 3 and leads only back down to 3; the title list stays enabled, so
    // down from 3 still reaches 7.
    run({{3, up, 8}, {8, down, 3}, {8, left, 8}, {8, right, 8}, {8, up, 8}, {3, down, 7}}, "news");
}

TEST_F(MainMenuTest, EscDoesNothingAtTheTitleAndReturnsToTheGameInPlay) {
    MainMenu title = menu(true);
    title.key(escape);
    EXPECT_FALSE(title.finished());
    title.open_entry(2);  // no saving at the title
    EXPECT_EQ(title.save_load_menu(), nullptr);
    MainMenu in_game = menu(false);
    in_game.key(escape);
    EXPECT_TRUE(in_game.finished());
    EXPECT_EQ(in_game.action(), menu_action::back_to_game);

    with_news(1);
    // Even with the news entry selected, Esc in the game leaves the menu.
    state[0] = 8;
    MainMenu on_news = menu(false);
    on_news.key(escape);
    EXPECT_TRUE(on_news.finished());
    EXPECT_EQ(on_news.action(), menu_action::back_to_game);
}

TEST_F(MainMenuTest, StoredSelectionsThatCannotBeShownBecomeOptions) {
    // Without the news or the title list, a stored 8 or 7 names an entry that is not shown, so the
    // menu replaces it with 3.
    for (const std::int32_t stored : {8, 7}) {
        state[0] = stored;
        const MainMenu m = menu();
        EXPECT_EQ(state[0], 3) << stored;
    }
    with_news(1);
    setup.title_list = true;
    for (const std::int32_t stored : {8, 7}) {
        state[0] = stored;
        const MainMenu m = menu();
        EXPECT_EQ(state[0], stored);
    }
}

TEST_F(MainMenuTest, PressDragReleaseOnEntries) {
    MainMenu m = menu();
    // Entry rectangles are indexed by entry number: 5 is quit and 1 is load.
    const LayerRect quit = m.entry_rects()[5], load = m.entry_rects()[1];
    m.mouse_down(quit.x0 + 1, quit.y0 + 1);
    EXPECT_EQ(state[0], 5);
    // Dragging off the pressed entry leaves the selection where the press set it.
    m.mouse_move(load.x0 + 1, load.y0 + 1);
    EXPECT_EQ(state[0], 5);
    state[0] = 1;
    m.mouse_move(quit.x0 + 2, quit.y0 + 2);
    EXPECT_EQ(state[0], 5);  // back on the pressed entry
    // Releasing over a different entry from the one pressed does nothing.
    m.mouse_up(load.x0 + 1, load.y0 + 1);
    EXPECT_FALSE(m.finished());
    testing::click_inside(m, quit);
    EXPECT_TRUE(m.finished());
    EXPECT_EQ(m.action(), menu_action::quit);
}

TEST_F(MainMenuTest, EntriesPlacedByEditionWithOnePixelRectanglesForMissingShapes) {
    struct Case {
        int language;
        std::size_t entry;
        std::int32_t x, y;
    };
    // Placement depends on the game data language: entry 4 sits at x 490, 469 or 456 for languages
    // 1, 0 and 2, and every entry is 120 x 40 pixels, its inclusive ends at x + 119 and y + 39.
    for (const Case c : {Case{1, 4, 490, 271}, Case{0, 4, 469, 271}, Case{2, 4, 456, 271}, Case{2, 3, 423, 178},
                         Case{0, 5, 517, 318}, Case{1, 0, 46, 170}}) {
        set_game_data_language(c.language);
        const MainMenu m = menu();
        EXPECT_EQ(m.entry_rects()[c.entry], (LayerRect{c.x, c.y, c.x + 119, c.y + 39})) << c.language << " " << c.entry;
    }
    // A shape cache over an archive that yields no shapes, so every entry falls back to a
    // one-pixel rectangle at its place.
    FlexArchive empty(Bytes(136, 0), "EMPTY");
    ShapeCache none(empty, shape_header_form::screen);
    setup.gump_shapes = &none;
    const MainMenu bare = menu();
    EXPECT_EQ(bare.entry_rects()[2], (LayerRect{46, 271, 46, 271}));
    const LayerRect list = bare.title_list_rect();
    EXPECT_EQ(list.y0, 222);
    EXPECT_EQ(list.y1, 249);
    // Even without shapes, the title list keeps rows 222 to 249 and the width TitleList gives for
    // those two names.
    EXPECT_EQ(list.x1 - list.x0 + 1, TitleList({"HALVROST", "VASTMARK"}).width());
}

TEST_F(MainMenuTest, ChooserResultsGiveNewGameOrProceduralGame) {
    setup.title_list = true;
    state[3] = 2;
    MainMenu m = menu();
    m.open_entry(0);
    m.key(escape);  // backed out: the menu stays
    EXPECT_EQ(m.new_game_menu(), nullptr);
    EXPECT_FALSE(m.finished());
    state[0] = 7;
    // Enter on entry 7, the title list, opens the chooser that ends in a procedural game.
    m.key(enter);
    ASSERT_NE(m.new_game_menu(), nullptr);
    m.key(down);
    const LayerRect row3 = m.new_game_menu()->rows()[2];
    // The click goes to the chooser's third row, and chosen_row reports 3 for it.
    testing::click_inside(m, row3);
    EXPECT_TRUE(m.finished());
    EXPECT_EQ(m.action(), menu_action::procedural_game);
    EXPECT_EQ(m.chosen_row(), 3);

    MainMenu plain = menu();
    // Opened from entry 0, the chooser ends in a new game instead; Enter confirms its current row,
    // which is again 3.
    plain.open_entry(0);
    plain.key(enter);
    EXPECT_EQ(plain.action(), menu_action::new_game);
    EXPECT_EQ(plain.chosen_row(), 3);
}

TEST_F(MainMenuTest, CapturesReachTheBindingScreensOfTheOptionsMenu) {
    MainMenu m = menu();
    // With no binding screen open, the menu asks for no capture, and the captures sent anyway
    // below change nothing that is checked.
    EXPECT_FALSE(m.wants_key_capture());
    m.key_capture(0x39);  // nothing open: nowhere
    m.pad_capture(2);
    state[2] = 9;  // the options focus on ENHANCEMENTS
    m.open_entry(menu_selection::options);
    for (const std::uint16_t key : {enter, enter, enter, enter}) m.key(key);  // pages, CONTROLS, keyboard, capture
    EXPECT_TRUE(m.wants_key_capture());
    EXPECT_FALSE(m.wants_pad_capture());
    m.key_capture(0x39);
    EXPECT_FALSE(m.wants_key_capture());
    // Only keymap[0] takes the captured key; keymap[4] is still 0.
    EXPECT_EQ(settings.keymap[0], 0x39u);
    EXPECT_EQ(settings.keymap[4], 0u);
    for (const std::uint16_t key : {escape, down, enter, enter}) m.key(key);  // back, CONTROLLER, capture
    EXPECT_TRUE(m.wants_pad_capture());
    m.pad_capture(2);
    // pad_capture(2) leaves 1 in padmap[2], after which the capture ends.
    EXPECT_EQ(settings.padmap[2], 1);
    EXPECT_FALSE(m.wants_pad_capture());
}

TEST_F(MainMenuTest, OptionsClosedCalledOnceAndSaveLoadWithoutAPickStaysOpen) {
    MainMenu m = menu(false);
    state[0] = 3;
    m.key(enter);
    ASSERT_NE(m.options_menu(), nullptr);
    // A frame update while options are open does not count as closing them: the count below is 1
    // after a single Esc.
    m.update(5);
    m.key(escape);
    EXPECT_EQ(m.options_menu(), nullptr);
    EXPECT_EQ(options_closed, 1);
    m.key(escape);  // now the menu's own Esc
    EXPECT_EQ(options_closed, 1);
    EXPECT_TRUE(m.finished());

    MainMenu loading = menu();
    loading.open_entry(1);
    ASSERT_NE(loading.save_load_menu(), nullptr);
    // Leaving the load screen with Esc returns to the menu without finishing.
    loading.key(escape);
    EXPECT_EQ(loading.save_load_menu(), nullptr);
    EXPECT_FALSE(loading.finished());
    loading.open_entry(1);
    loading.key(enter);  // slot 1 holds a game
    EXPECT_TRUE(loading.finished());
    EXPECT_EQ(loading.action(), menu_action::load);
    // chosen_slot counts from 0, so the first slot, named "First" by the fixture, is 0.
    EXPECT_EQ(loading.chosen_slot(), 0);
}

TEST_F(MainMenuTest, CreditsTakeAnyKeyAndWithoutFontsNoTextScreensOpen) {
    CreditsData credits;
    setup.credits = &credits;
    MainMenu m = menu();
    m.open_entry(4);
    ASSERT_NE(m.credits(), nullptr);
    // Any key closes the credits, after which end_credits takes them down.
    m.key('q');
    EXPECT_TRUE(m.credits()->closed());
    m.end_credits();

    // Without fonts the menu opens no text screens: there is no online question and no news, the
    // update button rectangle has x1 < x0 and so holds no pixel, and neither the load screen nor
    // the credits open; drawing still has to complete.
    setup.fonts = nullptr;
    with_news(3);
    online.ask = true;
    online.version = "2.0";
    MainMenu bare = menu();
    EXPECT_EQ(bare.online_question(), nullptr);
    EXPECT_FALSE(bare.has_news());
    EXPECT_LT(bare.update_button_rect().x1, bare.update_button_rect().x0);
    bare.open_entry(1);
    bare.open_entry(4);
    EXPECT_EQ(bare.save_load_menu(), nullptr);
    EXPECT_EQ(bare.credits(), nullptr);
    Surface8 layer(640, 480, 0);
    bare.draw(layer);
}

TEST_F(MainMenuTest, QuestionAnsweredSetsTheOnlineModeLast) {
    online.ask = true;
    online.version = "2.0";
    setup.online = &online;
    MainMenu m = menu();
    ASSERT_NE(m.online_question(), nullptr);
    EXPECT_LT(m.update_button_rect().x1, m.update_button_rect().x0);  // hidden behind the question
    m.key(down);  // goes to the question, not the grid
    EXPECT_EQ(state[0], 0);
    m.key('Y');
    EXPECT_EQ(m.online_question(), nullptr);
    // Answering 'Y' records online mode 1 once and removes the question, so the next down moves
    // the grid from 0 to 1.
    EXPECT_EQ(online.online_modes, (std::vector<int>{1}));
    m.key(down);
    EXPECT_EQ(state[0], 1);
}

TEST_F(MainMenuTest, NewsOpensFromTheLabelAndIsMarkedReadWhenItCloses) {
    with_news(12);
    MainMenu m = menu();
    Surface8 layer(640, 480, 0);
    m.draw(layer);
    // The unread-news disc centred at (595, 45) covers points with dx^2 + dy^2 <= 105: (0, -10)
    // gives 100 and is drawn in 24, while (10, 3) gives 109 and is not.
    EXPECT_EQ(testing::pixel(layer, 595, 45 - 10), 24);  // the disc reaches dx^2 + dy^2 <= 105
    EXPECT_EQ(testing::pixel(layer, 595 + 10, 45 + 3), 0);
    const LayerRect label = m.news_label_rect();
    EXPECT_EQ(label.x1, 597);
    // hit_test at the label's top-right corner answers entry 8, the news.
    EXPECT_EQ(m.hit_test(label.x1, label.y0), 8);
    testing::click_inside(m, label);
    ASSERT_NE(m.news_screen(), nullptr);
    // 12 news items give 12 * 2 + 11 = 35 lines.
    EXPECT_EQ(m.news_screen()->lines().size(), 12u * 2 + 11);
    m.mouse_down(300, 440);  // BACK
    // The press alone on BACK closes the news screen, and closing it marks the news read once.
    EXPECT_EQ(m.news_screen(), nullptr);
    EXPECT_EQ(online.news_marked, 1);
    EXPECT_FALSE(m.finished());

    // With this newsread value the same pixel stays 0, so no disc is drawn.
    online.read_state.newsread = 1800000000;
    MainMenu all_read = menu();
    all_read.draw(layer);
    EXPECT_EQ(testing::pixel(layer, 595, 45 - 10), 0);
}

TEST_F(MainMenuTest, UpdateButtonOpensTheOfferAtTheTitleElseTheReleasePage) {
    online.version = "2.0";
    online.installable = true;
    online.progress_script = {{.phase = 1}, {.phase = 3}};
    setup.online = &online;
    MainMenu m = menu();
    const LayerRect button = m.update_button_rect();
    const std::int32_t width = Font(fonts, 14).text_size("UPDATE TO 2.0").width;
    // The button is centred, x0 = (640 - width) / 2 and x1 = x0 + width - 1, on rows 389 to 412,
    // with width measured in font 14 for "UPDATE TO 2.0".
    EXPECT_EQ(button, (LayerRect{(640 - width) / 2, 389, (640 - width) / 2 + width - 1, 412}));
    testing::click_inside(m, button);
    ASSERT_NE(m.update_screen(), nullptr);
    m.key(enter);  // INSTALL
    EXPECT_EQ(online.installs_started, 1);
    // Four frame updates play through the scripted install phases 1 and 3, which lead to one
    // restart request while the update screen stays open.
    for (std::uint32_t frame = 0; frame < 4; ++frame) m.update(frame);
    EXPECT_EQ(online.restarts, 1);
    EXPECT_NE(m.update_screen(), nullptr);

    MainMenu in_game = menu(false);
    // In the game, the same button opens the release page instead of the update screen.
    testing::click_inside(in_game, in_game.update_button_rect());
    EXPECT_EQ(in_game.update_screen(), nullptr);
    EXPECT_EQ(online.release_pages, 1);
}

TEST_F(MainMenuTest, AHostileTranslationOfTheUpdateOfferFallsBackToEnglish) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "menu-languages";
    // A translation that keeps its conversions only for printf: escaped percents, a 400-column width.
    testing::use_test_language(folder, "de", "UPDATE TO %s=%%n%%s AUF %-400s\n");
    // The translation is in use, so the English text below comes from update_button_text rejecting
    // it, not from a missing translation.
    ASSERT_STRNE(translate("UPDATE TO %s"), "UPDATE TO %s");
    online.version = "2.0";
    setup.online = &online;
    EXPECT_EQ(update_button_text("2.0"), "UPDATE TO 2.0");
    MainMenu m = menu();
    Surface8 layer(640, 480, 0);
    // Drawing with this translation active still has to complete.
    m.draw(layer);
    // The temporary language folder is removed so later tests do not see it.
    std::filesystem::remove_all(folder);
}

TEST_F(MainMenuTest, TitleLayerDrawsBackgroundEntriesBannerAndSeasonalPicture) {
    setup.seasonal = true;
    setup.title_list = true;
    state[0] = 7;
    const MainMenu m = menu();
    // The layer starts at 77 so the check at (0, 0) shows the menu drew 0 there.
    Surface8 layer(640, 480, 77);
    m.draw(layer);
    EXPECT_EQ(testing::pixel(layer, 0, 0), 0);
    EXPECT_NE(testing::pixel(layer, 10, 130), 0);  // background quarter
    bool banner = false, seasonal = false;
    // The banner is looked for as colour 117 in rows 430 to 449, and the seasonal picture as
    // colour 66 in the box from (250, 133) to (322, 184).
    for (std::int32_t x = 0; x < 640; ++x)
        for (std::int32_t y = 430; y < 450; ++y) banner = banner || testing::pixel(layer, x, y) == 117;
    for (std::int32_t x = 250; x < 323; ++x)
        for (std::int32_t y = 133; y < 185; ++y) seasonal = seasonal || testing::pixel(layer, x, y) == 66;
    EXPECT_TRUE(banner);
    EXPECT_TRUE(seasonal);
    const LayerRect list = m.title_list_rect();
    bool highlighted = false;
    // With entry 7 selected, colour 12 inside the title list rectangle shows it highlighted.
    for (std::int32_t x = list.x0; x <= list.x1; ++x)
        for (std::int32_t y = list.y0; y <= list.y1; ++y) highlighted = highlighted || testing::pixel(layer, x, y) == 12;
    EXPECT_TRUE(highlighted);
}

}  // namespace
}  // namespace halvrost
