#pragma once
// The step of each direction 0 to 15 (16 none) in world x and y; movement of distance s in
// direction d goes s x step x 2 world units.

#include <array>
#include <cstdint>

namespace halvrost {

inline constexpr std::array<std::int8_t, 16> direction_step_x{0, 1, 1, 2, 1, 2, 1, 1, 0, -1, -1, -2, -1, -2, -1, -1};
inline constexpr std::array<std::int8_t, 16> direction_step_y{-1, -2, -1, -1, 0, 1, 1, 2, 1, 2, 1, 1, 0, -1, -1, -2};

inline constexpr std::uint32_t direction_count = 16;

// Direction codes of an animation start beyond 0-15, resolved against the NPC's facing.
namespace direction_code {
inline constexpr std::int32_t current = 16;
inline constexpr std::int32_t clockwise = 17;  // the action's next direction up
inline constexpr std::int32_t counter = 18;    // the action's next direction down
}  // namespace direction_code

// A direction of any value taken round the circle of 16.
constexpr std::uint32_t wrap_direction(std::int64_t d) { return static_cast<std::uint32_t>(d & 15); }

}  // namespace halvrost
