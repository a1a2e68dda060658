#pragma once
// The capture run's menu scripts: the fixed input that drives the in-game menu headless after the
// ticks (--menu and its variants), as a list of steps the run carries out in order.

#include <cstdint>
#include <vector>

#include "game/capture_rules.h"
#include "game/launch_options.h"

namespace halvrost {

struct MenuScriptStep {
    enum class Kind : std::uint8_t { key, pointer_move, left_click, extra_ticks };
    Kind kind = Kind::key;
    ScriptedKeyEvent key{};        // kind key
    std::int32_t x = 0, y = 0;     // pointer_move and left_click: the point on the 640 x 480 layer
    std::int32_t ticks = 0;        // extra_ticks: ticks of capture_tick_microseconds

    bool operator==(const MenuScriptStep&) const = default;
};

// The steps of every menu option given, in their fixed order (menu, news, load, credits or the
// procedural mode, options, gamepad or display, new game); empty without --menu. The credits
// script ends with as many ticks again as the run's tick count.
std::vector<MenuScriptStep> menu_script(const LaunchOptions& options);

}  // namespace halvrost
