#pragma once
// Bits of the input layer's modifier word, as key events carry it to the world and the screens.
// Bits 4, 7 and 12 to 15 are never set by the key translation.

#include <cstdint>

namespace halvrost::key_mod {

inline constexpr std::uint16_t right_shift = 0x0001;
inline constexpr std::uint16_t left_shift = 0x0002;
inline constexpr std::uint16_t ctrl = 0x0004;  // either Ctrl
inline constexpr std::uint16_t alt = 0x0008;   // either Alt
inline constexpr std::uint16_t num_lock = 0x0020;
inline constexpr std::uint16_t caps_lock = 0x0040;
inline constexpr std::uint16_t left_ctrl = 0x0100;
inline constexpr std::uint16_t left_alt = 0x0200;
inline constexpr std::uint16_t right_ctrl = 0x0400;
inline constexpr std::uint16_t right_alt = 0x0800;
inline constexpr std::uint16_t shift = left_shift | right_shift;
// Everything but the Shift, Ctrl and Alt bits: the lock bits and the unused ones.
inline constexpr std::uint16_t not_held = 0xF0F0;

}  // namespace halvrost::key_mod
