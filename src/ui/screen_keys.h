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
inline constexpr std::uint16_t page_up = 0x149;
inline constexpr std::uint16_t left = 0x14B;
inline constexpr std::uint16_t right = 0x14D;
inline constexpr std::uint16_t down = 0x150;
inline constexpr std::uint16_t page_down = 0x151;
inline constexpr std::uint16_t del = 0x153;

// The letters that answer yes in the game's three languages: J, O and Y in either case.
inline bool is_yes_letter(std::uint16_t code) {
    switch (code) {
        case 'J': case 'O': case 'Y': case 'j': case 'o': case 'y': return true;
        default: return false;
    }
}

}  // namespace halvrost::screen_key
