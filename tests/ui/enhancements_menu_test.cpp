// The enhancement pages: pages and BACK, disabled rows, the cycles and their limits, ZOOM,
// LANGUAGE, the binding screens in the page's place, the layout, and the options menu's route to
// them.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gamedata/data_source.h"
#include "gamedata/languages.h"
#include "sample-data/languages_data.h"
#include "support/temp_dir.h"
#include "ui/enhancements_menu.h"
#include "ui/options_gump.h"
#include "ui/screen_fixture.h"
#include "ui/screen_keys.h"

namespace halvrost::testing {
namespace {

using screen_key::down, screen_key::enter, screen_key::escape, screen_key::left, screen_key::right, screen_key::up;
namespace row = enhancement_row;
namespace page = enhancement_page;

// Screen y of row i on any page: rows are 26 pixels apart from y 90, so row 2 sits at 142. The
// tests click and sample pixels at these heights.
constexpr std::int32_t row_y(std::int32_t i) { return 26 * i + 90; }

// Builds each menu over the fixture's own fonts, settings, controller row and rumble counter, so a
// test can read back whatever the menu wrote into them.
class EnhancementsTest : public LanguageTest {
protected:
    // Turns the sequel moves flag back off, so a test that loads the moves does not add the
    // COLDMERE row for the tests after it.
    ~EnhancementsTest() override { set_coldmere_moves_loaded(false); }

    // Each call gives a fresh menu on the shared settings and controller_row. Its rumble callback
    // only counts calls, and the tests compare that count with what they expect.
    EnhancementsMenu menu() { return EnhancementsMenu(fonts, settings, controller_row, [this] { ++rumbles; }); }
    // Opens the page and selects the row id on it.
    static void go_to(EnhancementsMenu& m, std::int32_t target_page, std::int32_t id) {
        // Top-page row k opens page k + 1, so page p is reached by activating row p - 1. The top
        // page itself needs no activation before the search for the id.
        if (target_page != page::top) m.activate_row(target_page - 1);
        const std::vector<std::int32_t> ids = m.rows();
        // The id's position in rows() is the selection index to reach, and the down presses then
        // walk the selection from 0 to it.
        const auto at = std::find(ids.begin(), ids.end(), id);
        ASSERT_NE(at, ids.end()) << id;
        while (m.selected() < at - ids.begin()) m.key(down);
    }

    FontSet fonts = sample_font_set();
    Config settings;
    std::int32_t controller_row = 0;
    std::int32_t rumbles = 0;
};

TEST_F(EnhancementsTest, PagesListTheirRowsAndTheSequelPageNeedsItsMoves) {
    EnhancementsMenu m = menu();
    // Without the sequel moves the top page has five page rows and BACK, so index 5 is BACK and
    // closes the menu.
    EXPECT_EQ(m.rows(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, row::back}));
    m.activate_row(5);  // BACK: there is no COLDMERE row
    EXPECT_TRUE(m.closed());

    set_coldmere_moves_loaded(true);
    EnhancementsMenu with_moves = menu();
    // Loading the moves inserts COLDMERE as row 5, ahead of BACK. Activating it opens a page whose
    // rows are ids 37, 38 and BACK.
    EXPECT_EQ(with_moves.rows(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, row::back}));
    with_moves.activate_row(5);
    EXPECT_EQ(with_moves.page(), page::coldmere);
    EXPECT_EQ(with_moves.rows(), (std::vector<std::int32_t>{37, 38, row::back}));
    // Escape from a page returns to the top page with the row that opened it selected, here 5.
    with_moves.key(escape);
    EXPECT_EQ(with_moves.page(), page::top);
    EXPECT_EQ(with_moves.selected(), 5);
}

TEST_F(EnhancementsTest, BackSelectsThePagesRowAndUpDownStopAtTheEnds) {
    struct Case {
        std::int32_t page;
        std::int32_t selected_after_back;
    };
    // Each page p maps to top-page row p - 1, which is the row BACK selects on the way out.
    for (const Case c : {Case{page::controls, 0}, Case{page::display, 1}, Case{page::effects, 2},
                         Case{page::game, 3}, Case{page::cheats, 4}}) {
        EnhancementsMenu m = menu();
        m.activate_row(c.page - 1);
        ASSERT_EQ(m.page(), c.page);
        EXPECT_EQ(m.selected(), 0);
        // Up on the first row keeps the selection at 0 rather than wrapping to the last row.
        m.key(up);
        EXPECT_EQ(m.selected(), 0) << c.page;
        const auto last = static_cast<std::int32_t>(m.rows().size()) - 1;
        // Pressing '2' last + 3 times shows the selection stops at BACK, the last row, instead of
        // wrapping to the top.
        for (std::int32_t i = 0; i < last + 3; ++i) m.key('2');
        EXPECT_EQ(m.selected(), last) << c.page;
        m.key(enter);  // BACK
        EXPECT_EQ(m.page(), page::top);
        EXPECT_EQ(m.selected(), c.selected_after_back);
    }
    EnhancementsMenu top = menu();
    // Row 17 is past the top page's six rows, so nothing opens and the selection stays at 0.
    top.activate_row(17);  // outside the page: ignored
    EXPECT_EQ(top.selected(), 0);
    top.key(escape);
    EXPECT_TRUE(top.closed());
    // After the menu closes, Enter does not reopen a page: the page stays at top.
    top.key(enter);
    EXPECT_EQ(top.page(), page::top);
}

TEST_F(EnhancementsTest, RowsWaitingForTheirPrerequisiteAreDisabled) {
    struct Case {
        std::int32_t page, id;
        bool Config::*prerequisite;
    };
    // The lighting quality, ambient light and rows 21 to 23 wait for lighting. The laser colour
    // waits for the laser sight.
    const Case cases[] = {
        {page::display, row::lighting_quality, &Config::lighting}, {page::display, 21, &Config::lighting},
        {page::display, 22, &Config::lighting}, {page::display, 23, &Config::lighting},
        {page::display, row::ambient_light, &Config::lighting}, {page::effects, row::laser_colour, &Config::lasersight},
    };
    for (const Case& c : cases) {
        // Each case starts from default settings with only its prerequisite cleared, and keeps a
        // copy to prove the keys change nothing.
        settings = Config{};
        settings.*(c.prerequisite) = false;
        const Config before = settings;
        EnhancementsMenu m = menu();
        go_to(m, c.page, c.id);
        const std::int32_t index = m.selected();
        // Enter, Left and Right on the disabled row must leave the settings alone. Up then moves
        // away, so the click below has to select the row again.
        for (const std::uint16_t key : {enter, left, right}) m.key(key);
        m.key(up);
        m.mouse_down(300, row_y(index) + 3);  // a click selects it and does nothing more
        EXPECT_EQ(m.selected(), index) << c.id;
        EXPECT_EQ(settings, before) << c.id;
        Surface8 layer(640, 480, 0);
        m.draw(layer);
        // Selected and disabled, the row is drawn in index 28. Once the selection moves up it
        // becomes 127, and the row above shows 12 if enabled and 28 if not.
        EXPECT_EQ(pixel(layer, 300, row_y(index)), 28) << c.id;
        m.key(up);
        m.draw(layer);
        EXPECT_EQ(pixel(layer, 300, row_y(index)), 127) << c.id;
        const bool above_enabled = enhancement_row_enabled(settings, m.rows()[static_cast<std::size_t>(index - 1)]);
        EXPECT_EQ(pixel(layer, 300, row_y(index - 1)), above_enabled ? 12 : 28) << c.id;

        // The row's enabled state is read from the live settings when keys arrive, so setting the
        // prerequisite makes Enter work without rebuilding the menu.
        settings.*(c.prerequisite) = true;
        m.key(down);
        m.key(enter);
        EXPECT_NE(settings, before) << c.id;
    }
}

TEST_F(EnhancementsTest, EnterCyclesAndLeftRightStopAtTheLimits) {
    using Read = std::function<std::int32_t(const Config&)>;
    struct Case {
        const char* what;
        std::int32_t page, id;
        std::function<void(Config&)> set;
        Read read;
        std::uint16_t key;
        // Each entry is the value read back after one more press of the case's key, so the list
        // length is the number of presses.
        std::vector<std::int32_t> values;  // after each press
        std::int32_t rumbles;
    };
    const Read quality = [](const Config& s) { return s.lightingquality; };
    const Read ambient = [](const Config& s) { return s.ambientlight; };
    const Read intensity = [](const Config& s) { return s.vibrationintensity; };
    const Read news = [](const Config& s) { return s.checkupdates; };
    const Read laser = [](const Config& s) { return s.lasercolor; };
    // Packs marks as 1 and gore as 2, so OFF, marks and marks plus gore read 0, 1 and 3.
    const Read blood = [](const Config& s) { return (s.bloodmarks ? 1 : 0) + (s.goremode ? 2 : 0); };
    const auto lit = [](std::int32_t q) { return [q](Config& s) { s.lighting = true; s.lightingquality = q; }; };
    const auto ambient_at = [](std::int32_t a) { return [a](Config& s) { s.lighting = true; s.ambientlight = a; }; };
    const auto intensity_at = [](std::int32_t v) { return [v](Config& s) { s.vibrationintensity = v; }; };
    // Worked cases: quality cycles 0→1→2→0, ambient moves in steps of 5 (95→100→0→5), and
    // intensity moves in steps of 10 (90→100→0→10). Values off a step, like 98 or 95, go first to
    // 100.
    const Case cases[] = {
        {"quality cycles", page::display, row::lighting_quality, lit(0), quality, enter, {1, 2, 0}, 0},
        {"quality Left at low", page::display, row::lighting_quality, lit(0), quality, left, {0}, 0},
        {"quality Right at high", page::display, row::lighting_quality, lit(2), quality, right, {2}, 0},
        {"quality off its range", page::display, row::lighting_quality, lit(7), quality, enter, {0}, 0},
        {"ambient wraps", page::display, row::ambient_light, ambient_at(95), ambient, enter, {100, 0, 5}, 0},
        {"ambient Right at 100", page::display, row::ambient_light, ambient_at(100), ambient, right, {100}, 0},
        {"ambient Left", page::display, row::ambient_light, ambient_at(3), ambient, left, {0, 0}, 0},
        {"ambient off its steps", page::display, row::ambient_light, ambient_at(98), ambient, enter, {100, 0}, 0},
        {"intensity wraps", page::controls, row::intensity, intensity_at(90), intensity, enter, {100, 0, 10}, 3},
        {"intensity Left at 0", page::controls, row::intensity, intensity_at(0), intensity, left, {0}, 0},
        {"intensity Right to 100", page::controls, row::intensity, intensity_at(90), intensity, right, {100, 100}, 1},
        {"intensity off its steps", page::controls, row::intensity, intensity_at(95), intensity, enter, {100, 0}, 2},
        {"blood", page::effects, row::blood, [](Config& s) { s.bloodmarks = s.goremode = false; }, blood, enter,
         {1, 3, 0}, 0},
        {"gore without marks", page::effects, row::blood,
         [](Config& s) { s.bloodmarks = false; s.goremode = true; }, blood, enter, {1}, 0},
        {"news unset", page::game, row::online_news, [](Config& s) { s.checkupdates = -1; }, news, enter, {1, 0, 1}, 0},
        {"news odd value", page::game, row::online_news, [](Config& s) { s.checkupdates = 7; }, news, enter, {1}, 0},
        {"laser swaps", page::effects, row::laser_colour, [](Config& s) { s.lasersight = true; }, laser, enter,
         {1, 0}, 0},
        {"laser Right green", page::effects, row::laser_colour, [](Config& s) { s.lasersight = true; }, laser, right,
         {1, 1}, 0},
    };
    for (const Case& c : cases) {
        settings = Config{};
        c.set(settings);
        rumbles = 0;
        EnhancementsMenu m = menu();
        go_to(m, c.page, c.id);
        for (const std::int32_t expected : c.values) {
            m.key(c.key);
            EXPECT_EQ(c.read(settings), expected) << c.what;
        }
        EXPECT_EQ(rumbles, c.rumbles) << c.what;
    }
}

TEST_F(EnhancementsTest, ValuesShown) {
    struct Case {
        const char* what;
        std::int32_t id;
        std::function<void(Config&)> set;
        std::string shown;
    };
    const Case cases[] = {
        {"toggle on", 8, [](Config& s) { s.directionalmove = true; }, "ON"},
        {"toggle off", 33, [](Config& s) { s.fixoriginalbugs = false; }, "OFF"},
        {"intensity", row::intensity, [](Config& s) { s.vibrationintensity = 40; }, "40%"},
        {"intensity off its range", row::intensity, [](Config& s) { s.vibrationintensity = 250; }, "100%"},
        {"ambient below 0", row::ambient_light, [](Config& s) { s.ambientlight = -20; }, "0%"},
        {"zoom auto", row::zoom, [](Config& s) { s.viewzoom = 0; }, "AUTO"},
        {"zoom 150", row::zoom, [](Config& s) { s.viewzoom = 150; }, "x1.5"},
        {"zoom 300", row::zoom, [](Config& s) { s.viewzoom = 300; }, "x3"},
        {"quality low", row::lighting_quality, [](Config& s) { s.lightingquality = -2; }, "LOW"},
        {"quality medium", row::lighting_quality, [](Config& s) { s.lightingquality = 1; }, "MEDIUM"},
        {"quality high", row::lighting_quality, [](Config& s) { s.lightingquality = 9; }, "HIGH"},
        {"gore", row::blood, [](Config& s) { s.bloodmarks = s.goremode = true; }, "GORE"},
        {"gore without marks", row::blood, [](Config& s) { s.bloodmarks = false; s.goremode = true; }, "OFF"},
        {"green", row::laser_colour, [](Config& s) { s.lasercolor = 1; }, "GREEN"},
        {"other colours red", row::laser_colour, [](Config& s) { s.lasercolor = 5; }, "RED"},
        {"news on", row::online_news, [](Config& s) { s.checkupdates = 1; }, "ON"},
        {"news unset", row::online_news, [](Config& s) { s.checkupdates = -1; }, "OFF"},
        {"language automatic", row::language, [](Config&) {}, "AUTO"},
        {"link rows have none", row::keyboard, [](Config&) {}, ""},
    };
    for (const Case& c : cases) {
        Config s;
        c.set(s);
        EXPECT_EQ(enhancement_row_value(s, c.id), c.shown) << c.what;
    }
}

TEST_F(EnhancementsTest, ZoomStepsUpToTheViewScale) {
    struct Case {
        std::int32_t maximum;
        std::vector<std::string> shown;
    };
    // Starting from AUTO (0), Enter steps through x1, x1.5, x2, x3 and x4 but no further than
    // maximum_zoom, then returns to AUTO. With a maximum of 200 the steps end at x2.
    for (const Case& c : {Case{400, {"x1", "x1.5", "x2", "x3", "x4", "AUTO"}}, Case{200, {"x1", "x1.5", "x2", "AUTO"}}}) {
        settings.viewzoom = 0;
        // The maximum is set before menu() builds the menu, so the menu built here sees it.
        settings.maximum_zoom = c.maximum;
        EnhancementsMenu m = menu();
        go_to(m, page::display, row::zoom);
        for (const std::string& shown : c.shown) {
            m.key(enter);
            EXPECT_EQ(enhancement_row_value(settings, row::zoom), shown) << c.maximum;
        }
    }
}

TEST_F(EnhancementsTest, LanguageCyclesOverTheFoldersAndAppliesAtOnce) {
    TempDir languages;
    sample::write_interface_languages(languages.path());
    // Points the language lookup at a temp folder holding only the sample interface languages, so
    // the cycle order is known: en, fr, then automatic ("").
    set_languages_folder(languages.path());
    EnhancementsMenu m = menu();
    go_to(m, page::game, row::language);
    struct Step {
        std::string setting, active, shown;
    };
    // The setting and the active language change together on each press. A shown text is checked
    // only where the step gives one.
    const std::vector<Step> steps{{"en", "en", "ENGLISH"}, {"fr", "fr", ""}, {"", "", "AUTO"}, {"en", "en", "ENGLISH"}};
    for (const Step& step : steps) {
        m.key(enter);
        EXPECT_EQ(settings.language, step.setting);
        EXPECT_EQ(active_language(), step.active);
        if (!step.shown.empty()) {
            EXPECT_EQ(enhancement_row_value(settings, row::language), step.shown);
        }
    }
    // French translates the labels: the menu's own texts change at once.
    m.key(enter);
    ASSERT_EQ(active_language(), "fr");
    EXPECT_STRNE(translate("BACK"), "BACK");
    EXPECT_EQ(enhancement_row_value(settings, 32), translate("ON"));
    EXPECT_FALSE(language_change_pending());

    // A setting naming no folder leaves the automatic language in effect; the cycle goes on from AUTO.
    settings.language = "nonesuch";
    apply_language_setting(settings.language);
    m.key(enter);
    EXPECT_EQ(settings.language, "en");
}

TEST_F(EnhancementsTest, FramesRowsAndNotesFollowTheRowCount) {
    struct Case {
        std::int32_t page;
        std::int32_t bottom;
    };
    // The frame's bottom edge lies 26 × rows + 109 below the top: 265 for the top page's six rows,
    // 395 for the display page's eleven rows, and 161 for the cheats page's two rows.
    for (const Case c : {Case{page::top, 26 * 6 + 109}, Case{page::display, 26 * 11 + 109}, Case{page::cheats, 161}}) {
        EnhancementsMenu m = menu();
        if (c.page != page::top) m.activate_row(c.page - 1);
        Surface8 layer(640, 480, 5);
        m.draw(layer);
        // The layer is filled with 5, yet (0, 0) reads 0, so draw paints the whole surface and not
        // just the frame.
        EXPECT_EQ(pixel(layer, 0, 0), 0);
        EXPECT_EQ(pixel(layer, 300, 34), 87);
        EXPECT_EQ(pixel(layer, 300, c.bottom), 87) << c.page;
        EXPECT_EQ(pixel(layer, 300, c.bottom - 3), 87) << c.page;
        EXPECT_EQ(pixel(layer, 300, c.bottom + 1), 0) << c.page;
        // The selected row is drawn in index 12 and an unselected enabled row in 117.
        EXPECT_EQ(pixel(layer, 133, 90), 12);       // the selected first row
        EXPECT_EQ(pixel(layer, 133, 26 + 90), 117);  // the next one
    }
}

TEST_F(EnhancementsTest, GameAndSequelPagesShowTheirNotes) {
    // Counts pixels of index 117 in the 13 pixel rows ending at y, which is where a note's text
    // would fall.
    const auto note_pixels = [](const Surface8& layer, std::int32_t y) {
        std::int32_t n = 0;
        for (std::int32_t row_pixel = y - 12; row_pixel <= y; ++row_pixel)
            for (std::int32_t x = 0; x < 640; ++x) n += pixel(layer, x, row_pixel) == 117 ? 1 : 0;
        return n;
    };
    // The game page has five rows, so its note line sits at 26 × 5 + 139.
    const std::int32_t game_note_y = 26 * 5 + 139;
    EnhancementsMenu game = menu();
    game.activate_row(page::game - 1);
    Surface8 plain(640, 480, 0);
    game.draw(plain);
    EXPECT_EQ(note_pixels(plain, game_note_y), 0);

    TempDir languages;
    sample::write_sample_languages(languages.path());
    set_languages_folder(languages.path());
    // Setting "de" leaves a language change pending, and redrawing the same menu then shows the
    // note. The note follows the current pending state, not the state when the menu was built.
    apply_language_setting("de");  // brings game files of its own
    ASSERT_TRUE(language_change_pending());
    Surface8 pending(640, 480, 0);
    game.draw(pending);
    EXPECT_GT(note_pixels(pending, game_note_y), 0);

    set_coldmere_moves_loaded(true);
    EnhancementsMenu sequel = menu();
    sequel.activate_row(5);
    Surface8 notes(640, 480, 0);
    sequel.draw(notes);
    // The sequel page has three rows (37, 38 and BACK), and it draws two note lines, one 26 pixels
    // below the other.
    EXPECT_GT(note_pixels(notes, 26 * 3 + 139), 0);
    EXPECT_GT(note_pixels(notes, 26 * 3 + 139 + 26), 0);
}

TEST_F(EnhancementsTest, BindingScreensTakeThePagesPlaceAndKeepTheirRows) {
    EnhancementsMenu m = menu();
    m.activate_row(0);
    // Row 0 of the controls page opens the keyboard screen, which takes the page's place.
    m.mouse_down(300, row_y(0) + 1);  // KEYBOARD AND MOUSE
    ASSERT_NE(m.keyboard_screen(), nullptr);
    m.key(down);
    m.key(down);
    // update runs between opening the screen and the Enter that starts a capture, as it does on
    // the options route below.
    m.update(50);
    m.key(enter);
    EXPECT_TRUE(m.wants_key_capture());
    EXPECT_FALSE(m.wants_pad_capture());
    // The captured code is stored in keymap at the selected row, here index 2.
    m.key_capture(0x39);
    EXPECT_EQ(settings.keymap[2], 0x39u);
    Surface8 layer(640, 480, 0);
    m.draw(layer);
    EXPECT_EQ(pixel(layer, 8, 10), 87);  // the keyboard page's frame
    m.key(escape);
    EXPECT_EQ(m.keyboard_screen(), nullptr);
    EXPECT_EQ(m.page(), page::controls);
    m.activate_row(0);
    // Reopening the keyboard screen brings back the selection it had when it closed.
    EXPECT_EQ(m.keyboard_screen()->selection(), 2);
    m.key(escape);

    m.key(down);
    m.key(enter);  // CONTROLLER
    ASSERT_NE(m.controller_screen(), nullptr);
    m.key(enter);
    EXPECT_TRUE(m.wants_pad_capture());
    m.pad_capture(3);
    // The captured pad input is stored in padmap under that input's own number.
    EXPECT_EQ(settings.padmap[3], 1);
    m.key(down);
    m.key(escape);
    EXPECT_EQ(m.controller_screen(), nullptr);
    // Closing the controller screen writes its last selection into the shared controller_row.
    // Closing a binding screen never closes the menu itself.
    EXPECT_EQ(controller_row, 1);
    EXPECT_FALSE(m.closed());
}

class OptionsRouteTest : public EnhancementsTest {
protected:
    SampleScreenShapes shapes;
    std::int32_t focus = 9;
};

TEST_F(OptionsRouteTest, TheOptionsMenuHostsThePagesAndRoutesCaptures) {
    // The options gump starts with focus 9. Enter there opens the enhancement pages, and the gump
    // then forwards keys, mouse, draws and captures to them.
    OptionsGump gump(shapes.cache, settings, nullptr, focus, &fonts, [this] { ++rumbles; });
    ModalGump& screen = gump;
    screen.key(enter);
    ASSERT_NE(gump.menu().enhancements(), nullptr);
    Surface8 layer(640, 480, 9);
    screen.draw(layer);
    // Index 87 at (300, 34) is the pages' frame edge, as in FramesRowsAndNotesFollowTheRowCount.
    EXPECT_EQ(pixel(layer, 300, 34), 87);  // the pages, not the options screen
    screen.mouse_up(0, 0);                 // ignored while the pages are open
    screen.mouse_down(300, row_y(0) + 1);  // CONTROLS
    // Eight downs from row 0 of CONTROLS reach INTENSITY. Its Enter calls the callback the gump
    // was given, which counts one rumble.
    for (int i = 0; i < 8; ++i) screen.key(down);
    screen.key(enter);  // INTENSITY runs the rumble test handed down by the host
    EXPECT_EQ(rumbles, 1);
    for (int i = 0; i < 8; ++i) screen.key(up);
    screen.key(enter);  // KEYBOARD AND MOUSE
    EXPECT_FALSE(screen.wants_key_capture());
    screen.update(10);
    screen.key(enter);
    EXPECT_TRUE(screen.wants_key_capture());
    // The captured key goes to keymap[0], the first keyboard row, and the capture ends.
    screen.key_capture(258);
    EXPECT_FALSE(screen.wants_key_capture());
    EXPECT_EQ(settings.keymap[0], 258u);
    screen.key(escape);  // leaves the keyboard page
    screen.key(down);
    screen.key(enter);  // CONTROLLER
    screen.key(enter);
    EXPECT_TRUE(screen.wants_pad_capture());
    screen.pad_capture(23);
    EXPECT_EQ(settings.padmap[23], 1);
    // Three escapes close the controller screen, then CONTROLS, then the top page. The gump stays
    // open until a fourth escape.
    for (int i = 0; i < 3; ++i) screen.key(escape);  // the page, CONTROLS, the top page
    EXPECT_EQ(gump.menu().enhancements(), nullptr);
    EXPECT_FALSE(screen.finished());
    screen.key(escape);
    EXPECT_TRUE(screen.finished());
}

}  // namespace
}  // namespace halvrost::testing
