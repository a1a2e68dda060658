#pragma once
// ControllerScreen: the CONTROLLER page. Rows 0 to 24 assign controller inputs to the controller
// actions 1 to 25 (FIRE to DETONATE BOMB); AIM SPEED and DEAD ZONE move within their ranges with
// Left and Right; DEFAULTS restores the default map, aim speed 3 and dead zone 2; BACK finishes.
// Edits "padmap", "padaim" and "paddeadzone" of the settings in place. Values read from the file
// that are out of range are shown and stepped as if clamped into range.

#include <cstdint>
#include <string>

#include "ui/binding_screen.h"

namespace halvrost {

namespace controller_row {
inline constexpr std::int32_t actions = 25;
inline constexpr std::int32_t aim_speed = 25;
inline constexpr std::int32_t dead_zone = 26;
inline constexpr std::int32_t defaults = 27;
inline constexpr std::int32_t back = 28;
inline constexpr std::int32_t count = 29;
}  // namespace controller_row

class ControllerScreen final : public BindingScreen {
public:
    ControllerScreen(const FontSet& fonts, Config& settings, std::int32_t& selection);

    // Ignored once finished. Ends a capture; selects the row under the point (50 <= x < 590);
    // AIM SPEED and DEAD ZONE with x >= 340 go down on the left half of their value, up on the right
    // half; DEFAULTS, BACK and action rows with x >= 340 are activated.
    void mouse_down(std::int32_t x, std::int32_t y);
    // The captured raw controller input 0 to 23: ignored unless capturing. The selected row's
    // action leaves every input that held it, then the input takes it.
    void capture_pad(std::int32_t input);
    std::string label(std::int32_t row) const override;
    std::string value(std::int32_t row) const override;

private:
    std::int32_t action_rows() const override { return controller_row::actions; }
    void activate_other(std::int32_t row) override;
    void clear_action(std::int32_t row) override;
    void side_key(std::int32_t delta) override;
    void adjust(std::int32_t row, std::int32_t delta);
};

}  // namespace halvrost
