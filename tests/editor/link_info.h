#pragma once
// A LevelInfo for the link tests: shapes below 16 have their own number as family (3 glob egg,
// 4 trigger egg, 8 teleport egg), and every class from 100 on has a script.

#include <cstdint>

#include "editor/level_check.h"

namespace halvrost::editor::test {

namespace link_shape {
inline constexpr std::uint16_t glob_egg = 3;
inline constexpr std::uint16_t trigger = 4;
inline constexpr std::uint16_t teleport = 8;  // frame 0 departure, frame 1 arrival
inline constexpr std::uint16_t plain = 50;    // no script
inline constexpr std::uint16_t switch_ = 100;
inline constexpr std::uint16_t door = 101;
}  // namespace link_shape

inline LevelInfo link_info() {
    LevelInfo info;
    info.family = [](std::uint16_t shape) -> std::uint8_t { return shape < 16 ? static_cast<std::uint8_t>(shape) : 0; };
    info.has_script = [](std::uint16_t cls) { return cls >= 100; };
    return info;
}

}  // namespace halvrost::editor::test
