// The right stick as a mouse pointer: speed grows with the square of the push beyond the dead zone.
#include <array>
#include <cmath>

#include "ui/gamepad_input.h"
#include "ui/pad_stick.h"

namespace halvrost {
namespace {

// By the map's dead zone 0 to 4, and by its aim speed 1 to 5.
constexpr std::array<double, 5> dead_zones = {3000, 5000, 7000, 10000, 13000};
constexpr std::array<double, 5> speeds = {300, 450, 700, 950, 1250};  // pixels per second

// Moves the remainder by `distance` and takes the whole pixels out of it.
std::int32_t whole_pixels(double& remainder, double distance) {
    remainder += distance;
    const double whole = std::trunc(remainder);
    remainder -= whole;
    return static_cast<std::int32_t>(whole);
}

}  // namespace

void GamepadInput::pointer_motion(double seconds, std::int32_t& dx, std::int32_t& dy) {
    dx = dy = 0;
    if (aim_mode()) {
        remainder_x_ = remainder_y_ = 0;
        return;
    }
    // The map in use is always sanitized, so both are in range.
    const double dead_zone = dead_zones[static_cast<std::size_t>(map_.dead_zone)];
    const double speed = speeds[static_cast<std::size_t>(map_.aim_speed - PadMap::min_aim_speed)];
    const double magnitude = std::hypot(static_cast<double>(rx_), static_cast<double>(ry_));
    double vx = 0, vy = 0;
    if (magnitude > dead_zone) {
        const double t = std::min((magnitude - dead_zone) / (pad_stick::axis_max - dead_zone), 1.0);
        vx = rx_ / magnitude * t * t * speed;
        vy = ry_ / magnitude * t * t * speed;
    }
    if (!menu_mode_) drop_pointer_directions(vx, vy);
    // A frame time that is not a number or runs backwards moves nothing.
    if (!(seconds > 0)) seconds = 0;
    dx = whole_pixels(remainder_x_, vx * seconds);
    dy = whole_pixels(remainder_y_, vy * seconds);
    if (rx_ == 0 && ry_ == 0) remainder_x_ = remainder_y_ = 0;
}

void GamepadInput::drop_pointer_directions(double& vx, double& vy) const {
    const auto bound = [this](int input) { return map_.actions[static_cast<std::size_t>(input)] != PadMap::unbound; };
    if ((vx < 0 && bound(pad_input::right_left)) || (vx > 0 && bound(pad_input::right_right))) vx = 0;
    if ((vy < 0 && bound(pad_input::right_up)) || (vy > 0 && bound(pad_input::right_down))) vy = 0;
}

}  // namespace halvrost
