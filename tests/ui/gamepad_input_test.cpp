/*
 * Feeds button and axis events into the PadTest fixture's pad and checks the key strokes it
 * queues: default actions, stick and trigger thresholds, menu mode, raw capture, arrows for
 * unbound directions, the BACK plus START quit combo, which events it claims, and maps read from a
 * settings file. Each check drains take_keys or take_captured, and a second call right after
 * returns nothing. Actions come out as pc_scan presses, with modifier bits added while a modifier
 * is held.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "gamedata/config.h"
#include "key_strokes.h"
#include "pad_fixture.h"
#include "sample-data/config_data.h"
#include "support/temp_dir.h"

namespace halvrost::testing {
namespace {

// RUN holds left Shift, so keys pressed while it is down carry this modifier mask.
constexpr std::uint16_t shift_bits = key_mod::left_shift;

TEST_F(PadTest, DefaultMapEmitsActionKeys) {
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000);
    EXPECT_EQ(pad.take_keys(), Strokes{press(pc_scan::space, ' ')});
    // The trigger presses at 20000, is still held at 9000 and lets go at 8000, so it releases at a
    // lower level than it presses.
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 9000);  // above the release threshold
    EXPECT_EQ(pad.take_keys(), Strokes{});
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 8000);
    EXPECT_EQ(pad.take_keys(), Strokes{release(pc_scan::space)});

    // RUN on the stick click is Shift alone; the stick gives the direction.
    button(SDL_CONTROLLER_BUTTON_LEFTSTICK, true);
    // With Shift held by the stick click, the stick's up gives the up arrow with the Shift bits.
    axis(SDL_CONTROLLER_AXIS_LEFTY, -20000);
    EXPECT_EQ(pad.take_keys(),
              (Strokes{press(pc_scan::left_shift, 0, shift_bits), press_ext(pc_scan::up, shift_bits)}));
    button(SDL_CONTROLLER_BUTTON_LEFTSTICK, false);
    EXPECT_EQ(pad.take_keys(), Strokes{release(pc_scan::left_shift)});

    // A combination action presses its modifier first and releases it last.
    button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
    const std::uint16_t ctrl = key_mod::left_ctrl | key_mod::ctrl;
    // The left shoulder's combination is Ctrl plus Left: Ctrl goes down first and comes up last,
    // and the arrow carries the Ctrl bits.
    EXPECT_EQ(pad.take_keys(), (Strokes{press(pc_scan::left_ctrl, 0, ctrl), press_ext(pc_scan::left, ctrl),
                                        release_ext(pc_scan::left, ctrl), release(pc_scan::left_ctrl)}));
}

TEST_F(PadTest, StickThresholds) {
    struct Step {
        int value;
        Strokes want;
    };
    // A push registers somewhere between 12000 and 17000 and lets go between 9000 and 12000. A
    // swing straight from +17000 to -17000 presses up before it releases down.
    const std::vector<Step> steps = {
        {-12000, {}},                            // not yet pushed
        {-17000, {press_ext(pc_scan::up)}},       // MOVE FORWARD
        {-12000, {}},                            // stays pushed above the hold threshold
        {-9000, {release_ext(pc_scan::up)}},
        {17000, {press_ext(pc_scan::down)}},      // MOVE BACKWARD
        {-17000, {press_ext(pc_scan::up), release_ext(pc_scan::down)}},
        {0, {release_ext(pc_scan::up)}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.value);
        axis(SDL_CONTROLLER_AXIS_LEFTY, step.value);
        EXPECT_EQ(pad.take_keys(), step.want);
    }
}

TEST_F(PadTest, MenuModeGivesEnterEscapeAndArrows) {
    // In menu mode, A and X give Enter (13), B and START give Escape (27), and the d-pad gives
    // plain arrows.
    pad.set_menu_mode(true);
    const std::vector<std::pair<SDL_GameControllerButton, KeyStroke>> buttons = {
        {SDL_CONTROLLER_BUTTON_A, press(pc_scan::return_key, 13)},
        {SDL_CONTROLLER_BUTTON_B, press(pc_scan::escape, 27)},
        {SDL_CONTROLLER_BUTTON_START, press(pc_scan::escape, 27)},
        {SDL_CONTROLLER_BUTTON_X, press(pc_scan::return_key, 13)},  // X's own action, ENTER
        {SDL_CONTROLLER_BUTTON_DPAD_UP, press_ext(pc_scan::up)},    // USE ITEM does not apply
    };
    for (const auto& [b, want] : buttons) {
        SCOPED_TRACE(static_cast<int>(b));
        button(b, true);
        EXPECT_EQ(pad.take_keys(), Strokes{want});
        button(b, false);
        // Each release repeats the press's scan code and extended flag with character 0.
        EXPECT_EQ(pad.take_keys(), Strokes{release(want.scan, 0, want.ext)});
    }
    axis(SDL_CONTROLLER_AXIS_LEFTX, -20000);
    EXPECT_EQ(pad.take_keys(), Strokes{press_ext(pc_scan::left)});
    // Leaving the menu lets the arrow go; the stick's own action waits for the next push.
    pad.set_menu_mode(false);
    EXPECT_EQ(pad.take_keys(), Strokes{release_ext(pc_scan::left)});
    // The stick must return to 0 before its game action, Alt plus Left, fires on the next push.
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    axis(SDL_CONTROLLER_AXIS_LEFTX, -20000);
    const std::uint16_t alt = key_mod::left_alt | key_mod::alt;
    EXPECT_EQ(pad.take_keys(), (Strokes{press(pc_scan::left_alt, 0, alt), press_ext(pc_scan::left, alt)}));
}

TEST_F(PadTest, CaptureModeQueuesRawInputs) {
    pad.set_capture(true);
    button(SDL_CONTROLLER_BUTTON_Y, true);
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000);
    axis(SDL_CONTROLLER_AXIS_RIGHTY, 30000);
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    // GUIDE has no raw input number, so it adds nothing to the queue. While capturing, no key
    // strokes are produced.
    button(SDL_CONTROLLER_BUTTON_GUIDE, true);  // no input
    EXPECT_EQ(pad.take_captured(), (std::vector<int>{pad_input::y, pad_input::lt, pad_input::right_down,
                                                     pad_input::dpad_left}));
    EXPECT_EQ(pad.take_captured(), std::vector<int>{});
    EXPECT_EQ(pad.take_keys(), Strokes{});
}

TEST_F(PadTest, UnboundDirectionsAreArrows) {
    PadMap map;
    // Unbound d-pad up and left-stick left fall back to arrow keys, while d-pad down keeps its
    // MEDICAL KIT action.
    map.actions[pad_input::dpad_up] = PadMap::unbound;
    map.actions[pad_input::left_left] = PadMap::unbound;
    pad.set_pad_map(map);
    button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    axis(SDL_CONTROLLER_AXIS_LEFTX, -20000);
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);  // still MEDICAL KIT
    EXPECT_EQ(pad.take_keys(),
              (Strokes{press_ext(pc_scan::up), press_ext(pc_scan::left), action_press(key_action::medical_kit)}));
    // A second source of one arrow keeps it down until both let go.
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    // D-pad left keeps its PREVIOUS ITEM action, and each arrow is released when its own source
    // lets go.
    EXPECT_EQ(pad.take_keys(), Strokes{action_press(key_action::previous_item)});
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    EXPECT_EQ(pad.take_keys(), (Strokes{release_ext(pc_scan::left), release_ext(pc_scan::up)}));
}

TEST_F(PadTest, BackPlusStartQuits) {
    button(SDL_CONTROLLER_BUTTON_BACK, true);
    // The combo is true only while BACK and START are both held.
    EXPECT_FALSE(pad.quit_combo());
    button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_TRUE(pad.quit_combo());
    button(SDL_CONTROLLER_BUTTON_BACK, false);
    EXPECT_FALSE(pad.quit_combo());
}

TEST_F(PadTest, AnswersForControllerEventsOnly) {
    // Controller device events are claimed, while keyboard and plain joystick events are not.
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEREMOVED;
    added.cdevice.which = 7;
    EXPECT_TRUE(pad.handle_event(added));
    EXPECT_FALSE(pad.handle_event(key_event(SDL_SCANCODE_A, SDLK_a, 0, true)));
    SDL_Event joystick{};
    joystick.type = SDL_JOYBUTTONDOWN;
    EXPECT_FALSE(pad.handle_event(joystick));
    // Out-of-range axis and button numbers are answered and ignored.
    EXPECT_TRUE(pad.handle_event(pad_axis_event(200, 30000)));
    EXPECT_TRUE(pad.handle_event(pad_button_event(250, true)));
    EXPECT_EQ(pad.take_keys(), Strokes{});
}

TEST_F(PadTest, MapFromTheSettingsFile) {
    TempDir dir;
    for (const sample::ConfigSample& sample : sample::sample_config_files()) {
        // Writes the sample settings files into a temp folder, then reads bindings.cfg. In that
        // file d-pad up is an arrow and A is SELECT OBJECT.
        std::ofstream(dir / sample.name, std::ios::binary) << sample.text;
    }
    pad.set_pad_map(pad_map_from_config(read_config(dir / "bindings.cfg")));
    button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(pad.take_keys(), (Strokes{press_ext(pc_scan::up), action_press(key_action::select_object)}));
    // With the default map back, the next input change first releases the held up arrow. D-pad
    // down then gives MEDICAL KIT and the re-pressed up gives USE ITEM.
    pad.set_pad_map(PadMap{});
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    // With the default map d-pad up is USE ITEM again: its arrow is let go at the next input change.
    EXPECT_EQ(pad.take_keys(), (Strokes{release_ext(pc_scan::up), action_press(key_action::medical_kit),
                                        action_press(key_action::use_item)}));
}

}  // namespace
}  // namespace halvrost::testing
