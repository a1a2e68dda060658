/*
 * Holds the controller inputs' display names and turns raw settings values into a usable PadMap.
 * pad_map_from_config copies the three settings into one record and passes it through sanitized,
 * which unbinds out-of-range actions and clamps aim speed and dead zone.
 */
#include "ui/pad_map.h"

#include <algorithm>

#include "ui/key_actions.h"

namespace halvrost {

const std::array<const char*, pad_input_count> pad_input_names = {
    "A", "B", "X", "Y", "LB", "RB", "LT", "RT", "LEFT STICK CLICK", "RIGHT STICK CLICK", "START", "SELECT",
    "L STICK UP", "L STICK DOWN", "L STICK LEFT", "L STICK RIGHT",
    "R STICK UP", "R STICK DOWN", "R STICK LEFT", "R STICK RIGHT",
    "D-PAD UP", "D-PAD DOWN", "D-PAD LEFT", "D-PAD RIGHT",
};

PadMap sanitized(const PadMap& map) {
    PadMap out = map;
    for (std::int32_t& action : out.actions) {
        // For example, -3 and pad_action_count both become -1, while -1 itself and 0 stay as they
        // are.
        if (action < PadMap::unbound || action >= static_cast<std::int32_t>(pad_action_count)) action = PadMap::unbound;
    }
    out.aim_speed = std::clamp(map.aim_speed, PadMap::min_aim_speed, PadMap::max_aim_speed);
    out.dead_zone = std::clamp(map.dead_zone, PadMap::min_dead_zone, PadMap::max_dead_zone);
    return out;
}

PadMap pad_map_from_config(const Config& config) {
    return sanitized({.actions = config.padmap, .aim_speed = config.padaim, .dead_zone = config.paddeadzone});
}

}  // namespace halvrost
