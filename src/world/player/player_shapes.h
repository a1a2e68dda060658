#pragma once
// Shape and sound numbers the player's keys treat specially; what they are is the game data's
// business, only the numbers bind.

#include <cstdint>

namespace halvrost {

namespace player_shape {
inline constexpr std::uint16_t starter_weapon = 814;   // not dropped below difficulty 2
inline constexpr std::uint16_t medikit = 849;          // the M key
inline constexpr std::uint16_t link_device = 1236;     // used by U but never consumed
inline constexpr std::uint16_t credits = 1261;         // U ignores it; the item search takes it
inline constexpr std::uint16_t first_unconsumed = 1325;  // 1325 to 1328: used by U, never consumed
inline constexpr std::uint16_t last_unconsumed = 1328;
inline constexpr std::uint16_t beacon = 1375;          // the B key uses every one near the avatar
inline constexpr std::uint16_t energy_pack = 1410;     // the E key
}  // namespace player_shape

// Played when an item search finds nothing.
inline constexpr std::int32_t search_empty_sound = 176;

// Items with this flag are never offered by the item search.
inline constexpr std::uint16_t search_hidden_flag = 0x1000;

}  // namespace halvrost
