#pragma once
// A GamepadInput fed with synthetic controller events (taken while no controller is open) and a
// fake millisecond clock.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sdl_events.h"
#include "ui/gamepad_input.h"

namespace halvrost::testing {

using Strokes = std::vector<KeyStroke>;

class PadTest : public ::testing::Test {
protected:
    PadTest() { pad.set_trace(false); }

    void button(SDL_GameControllerButton b, bool down) { EXPECT_TRUE(pad.handle_event(pad_button_event(b, down))); }
    void axis(SDL_GameControllerAxis a, int value) {
        EXPECT_TRUE(pad.handle_event(pad_axis_event(a, static_cast<Sint16>(value))));
    }
    // Puts a stick at `degrees` (0 right, 90 up) with magnitude `length`.
    void left_stick(double degrees, double length = 20000) { stick(SDL_CONTROLLER_AXIS_LEFTX, degrees, length); }
    void right_stick(double degrees, double length = 20000) { stick(SDL_CONTROLLER_AXIS_RIGHTX, degrees, length); }
    // Advances the fake clock to `ms` and takes the strokes.
    Strokes at(std::uint32_t ms) {
        pad.set_time(ms);
        return pad.take_keys();
    }

    GamepadInput pad;

private:
    void stick(SDL_GameControllerAxis x_axis, double degrees, double length) {
        const double radians = degrees * 3.14159265358979 / 180;
        axis(x_axis, static_cast<int>(std::lround(std::cos(radians) * length)));
        const auto y_axis = static_cast<SDL_GameControllerAxis>(x_axis + 1);
        axis(y_axis, static_cast<int>(std::lround(-std::sin(radians) * length)));
    }
};

}  // namespace halvrost::testing
