#pragma once
// Game key codes that modal screens compare against: the character for printable keys, else
// 0x100 + scan code. The code carries no extended flag, so the keypad's arrows give the same codes
// as the arrow keys.

#include <cstdint>

namespace halvrost::screen_key {

inline constexpr std::uint16_t backspace = 8;
inline constexpr std::uint16_t tab = 9;
inline constexpr std::uint16_t enter = 13;
inline constexpr std::uint16_t escape = 27;
inline constexpr std::uint16_t up = 0x148;
inline constexpr std::uint16_t left = 0x14B;
inline constexpr std::uint16_t right = 0x14D;
inline constexpr std::uint16_t down = 0x150;
inline constexpr std::uint16_t del = 0x153;

}  // namespace halvrost::screen_key
