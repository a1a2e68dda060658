#pragma once
// A point of the world in world units, and the bits that say which quarters of a footprint rest
// on something.

#include <cstdint>

namespace halvrost {

struct WorldPosition {
    std::int32_t x = 0, y = 0, z = 0;
    bool operator==(const WorldPosition&) const = default;
};

// Bits of World::support_quadrants: the quarters of a footprint that rest on something.
namespace support_quadrant {
inline constexpr std::uint8_t high_x_low_y = 0x01;
inline constexpr std::uint8_t high_x_high_y = 0x02;
inline constexpr std::uint8_t low_x_high_y = 0x04;
inline constexpr std::uint8_t low_x_low_y = 0x08;
inline constexpr std::uint8_t balanced = 0x10;  // two opposite quarters rest
inline constexpr std::uint8_t all = 0x1F;       // z 0: the ground carries everything
}  // namespace support_quadrant

}  // namespace halvrost
