// The KEYBOARD AND MOUSE and CONTROLLER pages: capture and its time-out, assignment without
// duplicates, Delete, DEFAULTS, the combination texts, AIM SPEED and DEAD ZONE, clicks and drawing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

#include "gamedata/config.h"
#include "gamedata/languages.h"
#include "sample-data/config_data.h"
#include "sample-data/languages_data.h"
#include "support/temp_dir.h"
#include "ui/controller_screen.h"
#include "ui/key_actions.h"
#include "ui/keyboard_screen.h"
#include "ui/pad_map.h"
#include "ui/screen_fixture.h"
#include "ui/screen_keys.h"

namespace halvrost::testing {
namespace {

using screen_key::del, screen_key::down, screen_key::enter, screen_key::escape, screen_key::left, screen_key::right,
    screen_key::up;

// The key code the keyboard page shows as SPACE.
constexpr std::uint16_t space = 0x39;
// Top pixel line of a page row: rows start at y 44 and are 14 pixels tall, so row 3 starts at y
// 86.
constexpr std::int32_t row_top(std::int32_t r) { return 44 + 14 * r; }

// Writes every sample config file into a fresh folder and reads unusual-bindings.cfg from it; the
// folder is removed when the function returns, after the read.
Config unusual_settings() {
    TempDir dir;
    for (const sample::ConfigSample& sample : sample::sample_config_files())
        std::ofstream(dir / sample.name, std::ios::binary) << sample.text;
    return read_config(dir / "unusual-bindings.cfg");
}

// Each screen is given settings and row by reference: tests read the selection and the bindings
// back from these fields after sending keys and clicks.
class BindingScreenTest : public LanguageTest {
protected:
    // Selects the row and starts a capture on it with Enter.
    template <typename Screen>
    static void capture_row(Screen& screen, std::int32_t row) {
        while (screen.selection() > row) screen.key(up);
        while (screen.selection() < row) screen.key(down);
        screen.key(enter);
        // An ASSERT in this helper returns only from the helper, so a failed capture start does
        // not stop the calling test.
        ASSERT_TRUE(screen.capturing());
    }

    // Settings start from Config's defaults, which these tests compare against
    // default_key_bindings and default_pad_map.
    FontSet fonts = sample_font_set();
    Config settings;
    std::int32_t row = 0;
};

// A selection given out of range is clamped at construction: 99 becomes the BACK row and -4
// becomes row 0, and moving past either end leaves it there. On the controller page the digit keys
// 8 and 2 move up and down.
TEST_F(BindingScreenTest, SelectionIsClampedIntoThePageAndStopsAtTheEnds) {
    row = 99;
    KeyboardScreen keyboard(fonts, settings, row);
    EXPECT_EQ(row, keyboard_row::back);
    keyboard.key(down);
    EXPECT_EQ(row, keyboard_row::back);
    row = -4;
    ControllerScreen controller(fonts, settings, row);
    EXPECT_EQ(row, 0);
    controller.key('8');
    EXPECT_EQ(row, 0);
    controller.key('2');
    EXPECT_EQ(row, 1);
}

TEST_F(BindingScreenTest, KeyCaptureMovesTheCodeAndTakesOnlyBindingCodes) {
    KeyboardScreen screen(fonts, settings, row);
    screen.key_capture(space);  // not capturing: nothing
    EXPECT_EQ(settings.keymap, default_key_bindings);
    // During JUMP's capture, codes 0, 256, 262 and 400 are passed over and the capture goes on;
    // SPACE is then taken, and as FIRE held SPACE by default, FIRE is cleared to 0 so no code is
    // bound twice.
    capture_row(screen, static_cast<std::int32_t>(key_action::jump));
    for (const std::uint16_t ignored : {0, 256, 262, 400}) {
        screen.key_capture(ignored);
        EXPECT_TRUE(screen.capturing()) << ignored;
    }
    screen.key_capture(space);
    EXPECT_FALSE(screen.capturing());
    EXPECT_EQ(settings.keymap[key_action::fire], 0u);
    EXPECT_EQ(settings.keymap[key_action::jump], space);
    EXPECT_EQ(screen.value(static_cast<std::int32_t>(key_action::fire)), "NONE");
    EXPECT_EQ(screen.value(static_cast<std::int32_t>(key_action::jump)), "SPACE");

    // 261 is taken although 256 and 262 were not, and is shown as a mouse button.
    capture_row(screen, static_cast<std::int32_t>(key_action::use_item));
    screen.key_capture(261);
    EXPECT_EQ(settings.keymap[key_action::use_item], 261u);
    EXPECT_EQ(screen.value(static_cast<std::int32_t>(key_action::use_item)), "MOUSE BUTTON 5");

    // Delete clears the selected row's code; the DEFAULTS row puts back all bindings, and Enter on
    // the next row ends the page.
    screen.key(del);
    EXPECT_EQ(settings.keymap[key_action::use_item], 0u);
    while (row < keyboard_row::defaults) screen.key(down);
    screen.key(enter);
    EXPECT_EQ(settings.keymap, default_key_bindings);
    screen.key(down);
    screen.key(enter);
    EXPECT_TRUE(screen.finished());
}

TEST_F(BindingScreenTest, CombinationTexts) {
    struct Case {
        const char* what;
        std::size_t slot;
        std::uint32_t code;
        std::size_t action;
        std::string text;
    };
    // The text of an action made of a modifier slot and a base key: RUN is the SHIFT slot plus
    // MOVE FORWARD's key, so W on MOVE FORWARD gives SHIFT + W; either part unbound gives NONE,
    // and RUN on its own key is shown alone.
    const Case cases[] = {
        {"defaults", key_action::shift, 0x2A, key_action::run, "SHIFT + UP ARROW"},
        {"MOVE FORWARD unbound", key_action::move_forward, 0, key_action::run, "NONE"},
        {"SHIFT unbound", key_action::shift, 0, key_action::run, "NONE"},
        {"SHIFT on the right Shift", key_action::shift, 0x36, key_action::run, "RIGHT SHIFT + UP ARROW"},
        {"MOVE FORWARD on W", key_action::move_forward, 0x11, key_action::run, "SHIFT + W"},
        {"RUN on its own key", key_action::run, 0x13, key_action::run, "R"},
        {"ROLL LEFT's base is TURN LEFT", key_action::ctrl, 0x1D, key_action::roll_left, "CTRL + LEFT ARROW"},
        {"CTRL on the right Ctrl", key_action::ctrl, 0x9D, key_action::roll_left, "RIGHT CTRL + LEFT ARROW"},
        {"STEP RIGHT", key_action::alt, 0x38, key_action::step_right, "ALT + RIGHT ARROW"},
        {"FIRE unbound has no combination", key_action::fire, 0, key_action::fire, "NONE"},
    };
    for (const Case& c : cases) {
        KeyBindings keymap = default_key_bindings;
        keymap[c.slot] = c.code;
        EXPECT_EQ(keyboard_binding_text(keymap, c.action), c.text) << c.what;
    }
}

TEST_F(BindingScreenTest, CombinationTextIsTranslatedPartByPart) {
    TempDir languages;
    // Switches the interface language to French from sample language files; the SHIFT check first
    // makes sure a translation is loaded, so the expected text is not just the English one joined.
    sample::write_interface_languages(languages.path());
    set_languages_folder(languages.path());
    apply_language_setting("fr");
    ASSERT_STRNE(translate("SHIFT"), "SHIFT");
    EXPECT_EQ(keyboard_binding_text(default_key_bindings, key_action::run),
              std::string(translate("SHIFT")) + " + " + translate("UP ARROW"));
}

TEST_F(BindingScreenTest, CaptureEndsAfter600FramesOnEscOrOnAClick) {
    KeyboardScreen screen(fonts, settings, row);
    // update is given the frame count: a capture started at frame 1000 still runs at 1599 and ends
    // at 1600, 600 frames later.
    screen.update(1000);
    screen.key(enter);
    screen.update(1599);
    EXPECT_TRUE(screen.capturing());
    screen.key(down);  // ignored while capturing
    EXPECT_EQ(row, 0);
    screen.update(1600);
    EXPECT_FALSE(screen.capturing());

    screen.key(enter);
    // Escape while capturing ends only the capture; a second Escape finishes the page, after which
    // Enter starts no capture.
    screen.key(escape);
    EXPECT_FALSE(screen.capturing());
    EXPECT_FALSE(screen.finished());
    screen.key(escape);
    EXPECT_TRUE(screen.finished());
    screen.key(enter);  // finished: ignored
    EXPECT_FALSE(screen.capturing());
}

TEST_F(BindingScreenTest, KeyboardClicksSelectAndStartACaptureOnlyOnTheValue) {
    KeyboardScreen screen(fonts, settings, row);
    // The value column begins at x 326: a click at 325 selects row 3 only, one at 326 on row 4
    // selects it and starts a capture.
    screen.mouse_down(325, row_top(3) + 2);
    EXPECT_EQ(row, 3);
    EXPECT_FALSE(screen.capturing());
    screen.mouse_down(326, row_top(4) + 12);
    EXPECT_EQ(row, 4);
    EXPECT_TRUE(screen.capturing());
    // x 19 is left of the rows, which begin at x 20: the selection stays but the capture is
    // dropped.
    screen.mouse_down(19, row_top(5));  // outside the rows: the capture still ends
    EXPECT_FALSE(screen.capturing());
    EXPECT_EQ(row, 4);
    settings.keymap[0] = 0;
    screen.mouse_down(20, row_top(keyboard_row::defaults));
    EXPECT_EQ(settings.keymap, default_key_bindings);
    screen.mouse_down(619, row_top(keyboard_row::back) + 12);
    EXPECT_TRUE(screen.finished());
}

TEST_F(BindingScreenTest, PadCaptureClearsTheActionThenAssignsTheInput) {
    ControllerScreen screen(fonts, settings, row);
    // Rows are zero-based while actions count from 1, so row 12 holds action 13.
    const std::int32_t use_item_row = 12;  // action 13
    ASSERT_EQ(settings.padmap[pad_input::x], pad_action::enter);
    ASSERT_EQ(settings.padmap[pad_input::dpad_up], 13);
    screen.capture_pad(pad_input::x);  // not capturing: nothing
    EXPECT_EQ(settings.padmap, default_pad_map);
    capture_row(screen, use_item_row);
    // Input numbers 24 and -1 are passed over and the capture goes on.
    screen.capture_pad(24);
    screen.capture_pad(-1);
    EXPECT_TRUE(screen.capturing());
    // X is taken for action 13: it loses ENTER, which is then held by no input, and D-pad up,
    // which held 13, is unbound.
    screen.capture_pad(pad_input::x);
    EXPECT_FALSE(screen.capturing());
    EXPECT_EQ(settings.padmap[pad_input::dpad_up], PadMap::unbound);
    EXPECT_EQ(settings.padmap[pad_input::x], 13);
    EXPECT_EQ(std::count(settings.padmap.begin(), settings.padmap.end(), pad_action::enter), 0);
    EXPECT_EQ(screen.value(use_item_row), "X");
    EXPECT_EQ(screen.value(pad_action::enter - 1), "NONE");
}

TEST_F(BindingScreenTest, DeleteClearsButtonsToNoActionAndDirectionsToNone) {
    settings.padmap[pad_input::lb] = pad_action::fire;
    settings.padmap[pad_input::right_up] = pad_action::fire;
    ControllerScreen screen(fonts, settings, row);
    // Row 0 is FIRE's row and shows the lowest input holding it.
    EXPECT_EQ(screen.value(0), "LB");  // the lowest input holding FIRE
    // Delete clears every input holding the action: buttons get pad_action::none and stick
    // directions PadMap::unbound.
    screen.key(del);
    EXPECT_EQ(settings.padmap[pad_input::lb], pad_action::none);
    EXPECT_EQ(settings.padmap[pad_input::rt], pad_action::none);
    EXPECT_EQ(settings.padmap[pad_input::right_up], PadMap::unbound);
    EXPECT_EQ(screen.value(0), "NONE");
}

TEST_F(BindingScreenTest, AimSpeedAndDeadZoneStayInTheirRanges) {
    struct Case {
        const char* what;
        std::int32_t row;
        std::int32_t start;
        std::uint16_t key;
        std::int32_t after;
        std::string shown;
    };
    // AIM SPEED is kept in 1..5 and shown as stored; DEAD ZONE is kept in 0..4 and shown one
    // higher. Left or '4' and Right or '6' step by one, Enter steps AIM SPEED up, and a value out
    // of range is brought in first, so 9 with Left gives 4 and -3 with Right gives 1.
    const Case cases[] = {
        {"aim speed default", controller_row::aim_speed, 3, 0, 3, "< 3 / 5 >"},
        {"dead zone default", controller_row::dead_zone, 2, 0, 2, "< 3 / 5 >"},
        {"aim speed Left at 1", controller_row::aim_speed, 1, left, 1, "< 1 / 5 >"},
        {"aim speed Right at 5", controller_row::aim_speed, 5, '6', 5, "< 5 / 5 >"},
        {"aim speed Enter", controller_row::aim_speed, 4, enter, 5, "< 5 / 5 >"},
        {"dead zone Left", controller_row::dead_zone, 2, '4', 1, "< 2 / 5 >"},
        {"dead zone Right at 4", controller_row::dead_zone, 4, right, 4, "< 5 / 5 >"},
        {"aim speed out of range", controller_row::aim_speed, 9, left, 4, "< 4 / 5 >"},
        {"dead zone out of range", controller_row::dead_zone, -3, right, 1, "< 2 / 5 >"},
    };
    for (const Case& c : cases) {
        Config s;
        // A reference to the field the case's row edits, so one table serves both settings.
        std::int32_t& setting = c.row == controller_row::aim_speed ? s.padaim : s.paddeadzone;
        setting = c.start;
        std::int32_t selected = c.row;
        ControllerScreen screen(fonts, s, selected);
        if (c.key != 0) screen.key(c.key);
        EXPECT_EQ(setting, c.after) << c.what;
        EXPECT_EQ(screen.value(c.row), c.shown) << c.what;
    }
}

TEST_F(BindingScreenTest, ControllerClicksAdjustByTheHalfOfTheValueAndDefaultsRestore) {
    ControllerScreen screen(fonts, settings, row);
    // A click on the value is tested against x 348 plus half the value's width: with a 40-pixel
    // text, x 367 lowers AIM SPEED and x 368 raises it.
    const std::int32_t width = Font(fonts, 14).text_size(screen.value(controller_row::aim_speed)).width;
    const std::int32_t y = row_top(controller_row::aim_speed) + 5;
    screen.mouse_down(339, y);
    EXPECT_EQ(row, controller_row::aim_speed);
    EXPECT_EQ(settings.padaim, 3);
    screen.mouse_down(348 + width / 2 - 1, y);
    EXPECT_EQ(settings.padaim, 2);
    screen.mouse_down(348 + width / 2, y);
    EXPECT_EQ(settings.padaim, 3);
    // On an action row a capture begins at x 340; x 200 only selects.
    screen.mouse_down(200, row_top(3));  // an action row left of the values: selected only
    EXPECT_FALSE(screen.capturing());
    screen.mouse_down(340, row_top(3));
    EXPECT_TRUE(screen.capturing());

    settings.padmap.fill(0);
    settings.padaim = 5;
    settings.paddeadzone = 0;
    // The click on DEFAULTS also ends the capture begun above.
    screen.mouse_down(50, row_top(controller_row::defaults));
    EXPECT_FALSE(screen.capturing());
    EXPECT_EQ(settings.padmap, default_pad_map);
    EXPECT_EQ(settings.padaim, 3);
    EXPECT_EQ(settings.paddeadzone, 2);
    // Controller rows end at x 589, so x 590 on BACK does nothing.
    screen.mouse_down(590, row_top(controller_row::back));  // right of the rows
    EXPECT_FALSE(screen.finished());
    screen.mouse_down(589, row_top(controller_row::back));
    EXPECT_TRUE(screen.finished());
}

TEST_F(BindingScreenTest, UnusualSettingsFromTheFileAreShownInRange) {
    // The file's out-of-range values must still show in range: each AIM SPEED and DEAD ZONE text
    // keeps the nine-character form with a digit 1..5 in it.
    settings = unusual_settings();
    KeyboardScreen keyboard(fonts, settings, row);
    EXPECT_EQ(keyboard.value(key_action::run), "RIGHT SHIFT + UP ARROW");
    EXPECT_EQ(keyboard.value(key_action::roll_left), "RIGHT CTRL + LEFT ARROW");
    EXPECT_EQ(keyboard.value(key_action::fire), "SPACE");
    EXPECT_EQ(keyboard.value(key_action::jump), "SPACE");
    EXPECT_EQ(keyboard.value(key_action::next_weapon), "NONE");
    EXPECT_EQ(keyboard.value(key_action::use_item), "MIDDLE MOUSE BUTTON");
    std::int32_t pad_row = 0;
    ControllerScreen controller(fonts, settings, pad_row);
    EXPECT_EQ(controller.value(0), "LB");
    for (const std::int32_t r : {controller_row::aim_speed, controller_row::dead_zone}) {
        const std::string shown = controller.value(r);
        ASSERT_EQ(shown.size(), 9u) << shown;
        EXPECT_GE(shown[2], '1');
        EXPECT_LE(shown[2], '5');
    }
    // The draw calls have no checks: they only have to complete with these settings.
    Surface8 layer(640, 480, 0);
    controller.draw(layer);
    keyboard.draw(layer);
}

TEST_F(BindingScreenTest, DrawingMarksTheSelectedRowAndTheCapture) {
    row = 2;
    KeyboardScreen screen(fonts, settings, row);
    // The surface starts filled with 7, so pixels left at 7 were not drawn; 12 marks the selected
    // row across its whole width and 117 an unselected row.
    Surface8 idle(640, 480, 7);
    screen.draw(idle);
    EXPECT_EQ(pixel(idle, 0, 0), 0);
    EXPECT_EQ(pixel(idle, 8, 10), 87);
    EXPECT_EQ(pixel(idle, 629, 460), 87);
    EXPECT_EQ(pixel(idle, 20, row_top(2)), 12);
    EXPECT_EQ(pixel(idle, 619, row_top(2) + 12), 12);
    EXPECT_EQ(pixel(idle, 20, row_top(3)), 117);
    screen.key(enter);
    Surface8 capturing(640, 480, 0);
    screen.draw(capturing);
    // The value of the selected row becomes the prompt in the highlight colour; the footer changes.
    auto count_in = [](const Surface8& s, std::int32_t y0, std::int32_t y1, std::uint8_t colour) {
        std::int32_t n = 0;
        for (std::int32_t y = y0; y <= y1; ++y)
            for (std::int32_t x = 334; x < 600; ++x) n += pixel(s, x, y) == colour ? 1 : 0;
        return n;
    };
    // Before Enter the selected row's value has no highlight-colour pixel; while capturing it has
    // some.
    EXPECT_EQ(count_in(idle, row_top(2) + 1, row_top(2) + 11, 12), 0);
    EXPECT_GT(count_in(capturing, row_top(2) + 1, row_top(2) + 11, 12), 0);
    EXPECT_NE(idle.pixels, capturing.pixels);

    std::int32_t pad_row = 0;
    ControllerScreen controller(fonts, settings, pad_row);
    Surface8 pad(640, 480, 0);
    controller.draw(pad);
    // Row 0 is selected on the controller page, and row 28 at x 589 has the unselected colour.
    EXPECT_EQ(pixel(pad, 20, 10), 87);
    EXPECT_EQ(pixel(pad, 50, row_top(0)), 12);
    EXPECT_EQ(pixel(pad, 589, row_top(28) + 12), 117);
}

}  // namespace
}  // namespace halvrost::testing
