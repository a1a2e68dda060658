#pragma once
// The shapes the barrel leaks treat as barrels: 170 is the upright cylinder, the rest are boxes.
// Shapes 1414 and 1419 leak but never heat up, and their damage is never scaled.

#include <cstdint>

namespace halvrost::leak {

inline constexpr std::uint16_t cylinder_barrel = 170;
inline constexpr std::uint16_t first_box_barrel = 337;
inline constexpr std::uint16_t last_box_barrel = 341;
inline constexpr std::uint16_t big_barrel = 1414;
inline constexpr std::uint16_t tall_barrel = 1419;

// 170 and 337 to 341.
inline bool is_plain_barrel(std::uint16_t shape) {
    return shape == cylinder_barrel || (shape >= first_box_barrel && shape <= last_box_barrel);
}

// Every shape that can leak.
inline bool is_barrel(std::uint16_t shape) {
    return is_plain_barrel(shape) || shape == big_barrel || shape == tall_barrel;
}

}  // namespace halvrost::leak
