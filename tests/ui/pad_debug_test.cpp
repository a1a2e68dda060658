/*
 * Checks the one-line debug traces of the input layer: the formatters for pad-mapped and keyboard
 * key strokes, and the lines a GamepadInput prints to standard output while its trace flag is on.
 * The second test sends raw joystick events straight to handle_event and mapped controller events
 * through the PadTest helpers, captures stdout around them and compares the exact text.
 */
#include <gtest/gtest.h>

#include <string>

#include "key_strokes.h"
#include "pad_fixture.h"
#include "ui/pad_debug.h"

namespace halvrost::testing {
namespace {

TEST(PadDebug, KeyTraceLines) {
    // Scan codes print as two hex digits, then "ext" for an extended key, then down or up; in the
    // keyboard trace a shift modifier adds "shift" and num lock adds nothing.
    EXPECT_EQ(pad_key_trace(press_ext(pc_scan::up)), "[key] pad 48 ext down\n");
    EXPECT_EQ(pad_key_trace(release(pc_scan::space)), "[key] pad 39 up\n");
    EXPECT_EQ(keyboard_key_trace(press(0x1E, 'A', key_mod::right_shift)), "[key] sdl keyboard 1e down shift\n");
    EXPECT_EQ(keyboard_key_trace(release_ext(pc_scan::left_ctrl, key_mod::num_lock)), "[key] sdl keyboard 1d ext up\n");
}

TEST_F(PadTest, TraceOfEveryEventGiven) {
    pad.set_trace(true);
    SDL_Event raw_axis{};
    raw_axis.type = SDL_JOYAXISMOTION;
    raw_axis.jaxis.axis = 1;
    raw_axis.jaxis.value = -5000;
    SDL_Event small_axis = raw_axis;
    small_axis.jaxis.value = 4000;
    SDL_Event hat{};
    hat.type = SDL_JOYHATMOTION;
    hat.jhat.value = SDL_HAT_DOWN;
    SDL_Event raw_button{};
    raw_button.type = SDL_JOYBUTTONUP;
    raw_button.jbutton.button = 3;

    ::testing::internal::CaptureStdout();
    pad.handle_event(raw_axis);
    // The raw axis at 4000 prints no line while -5000 does, and the mapped axis at -4000 is
    // likewise missing below.
    pad.handle_event(small_axis);
    pad.handle_event(hat);
    pad.handle_event(raw_button);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 5000);
    axis(SDL_CONTROLLER_AXIS_LEFTX, -4000);
    button(SDL_CONTROLLER_BUTTON_A, true);
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    // Button 99 has no name, so the trace shows "?".
    pad.handle_event(pad_button_event(99, true));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "[pad] raw axis 1 = -5000\n"
              "[pad] raw hat 0 = 4\n"
              "[pad] raw button 3 up\n"
              "[pad] mapped leftx = 5000\n"
              "[pad] mapped a down\n"
              "[pad] mapped dpleft up\n"
              "[pad] mapped ? down\n");

    // With the flag off even a mapped press prints nothing.
    pad.set_trace(false);
    ::testing::internal::CaptureStdout();
    button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

}  // namespace
}  // namespace halvrost::testing
