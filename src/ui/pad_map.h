#pragma once
// The controller's 24 numbered inputs and the map from each to a controller action (`pad_actions`),
// with the pointer's aim speed and dead zone: the "padmap", "padaim" and "paddeadzone" settings
// kept together as one record.

#include <array>
#include <cstdint>

#include "gamedata/config.h"

namespace halvrost {

inline constexpr std::size_t pad_input_count = pad_slot_count;  // 24

// The inputs' numbers, as the settings and the controller screen use them.
namespace pad_input {
inline constexpr int a = 0, b = 1, x = 2, y = 3, lb = 4, rb = 5, lt = 6, rt = 7, left_stick_click = 8,
                     right_stick_click = 9, start = 10, select = 11, left_up = 12, left_down = 13, left_left = 14,
                     left_right = 15, right_up = 16, right_down = 17, right_left = 18, right_right = 19,
                     dpad_up = 20, dpad_down = 21, dpad_left = 22, dpad_right = 23;
}  // namespace pad_input

// The inputs' names as the controller screen shows them, by input number.
extern const std::array<const char*, pad_input_count> pad_input_names;

struct PadMap {
    static constexpr std::int32_t unbound = -1;
    static constexpr std::int32_t min_aim_speed = 1, max_aim_speed = 5;
    static constexpr std::int32_t min_dead_zone = 0, max_dead_zone = 4;

    // Per input: an action 0 to 25 (0 does nothing), or -1: a stick or d-pad direction without
    // an action acts as an arrow key or moves the pointer.
    std::array<std::int32_t, pad_input_count> actions = default_pad_map;
    std::int32_t aim_speed = 3;  // 1 to 5
    std::int32_t dead_zone = 2;  // 0 to 4
};

// The map with every action outside -1..25 unbound and the aim speed and dead zone clamped into
// their ranges, so no value read from the settings file is ever used as an index.
PadMap sanitized(const PadMap& map);
// The settings' map, sanitized.
PadMap pad_map_from_config(const Config& config);

}  // namespace halvrost
