#pragma once
// The game key code of a key event: the one number that the screens, the shell's keys and the
// player's key dispatch are offered.

#include <cstdint>

#include "world/player/game_key_event.h"

namespace halvrost {

namespace game_key_code_bits {
inline constexpr std::uint16_t plain = 0x100;  // no Shift, Ctrl or Alt and no character
inline constexpr std::uint16_t alt = 0x200;
inline constexpr std::uint16_t ctrl = 0x400;
inline constexpr std::uint16_t shift = 0x800;  // Shift held on a key without a character
}  // namespace game_key_code_bits

// Alt+X (scan code 0x2D), the key of the quit question.
inline constexpr std::uint16_t alt_x_key_code = game_key_code_bits::alt | 0x2D;

// 0 for a release. With no Shift, Ctrl or Alt held: the character, else 0x100 | scan. Otherwise
// the rules apply in the order Alt (0x200 | scan), Ctrl (0x400 | scan), Shift (the character, else
// 0x800 | scan), a later one replacing an earlier one: Shift+Ctrl+A gives 'A', Ctrl+Alt+X 0x42D.
std::uint16_t game_key_code(const GameKeyEvent& event);

}  // namespace halvrost
