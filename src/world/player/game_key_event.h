#pragma once
// One key event as the player control sees it (12 bytes), and the bits of its modifier word.

#include <cstdint>

namespace halvrost {

// Bits of the input layer's modifier word.
namespace key_modifier {
inline constexpr std::uint16_t right_shift = 0x0001;
inline constexpr std::uint16_t left_shift = 0x0002;
inline constexpr std::uint16_t ctrl = 0x0004;  // either side
inline constexpr std::uint16_t alt = 0x0008;   // either side
inline constexpr std::uint16_t num_lock = 0x0020;
inline constexpr std::uint16_t caps_lock = 0x0040;
inline constexpr std::uint16_t left_ctrl = 0x0100;
inline constexpr std::uint16_t left_alt = 0x0200;
inline constexpr std::uint16_t right_ctrl = 0x0400;
inline constexpr std::uint16_t right_alt = 0x0800;
}  // namespace key_modifier

struct GameKeyEvent {
    std::uint8_t character = 0;  // as the input layer gave it; 0 when none and in every auto-repeat
    std::uint8_t scan = 0;       // PC scan code, 0 to 127
    std::uint16_t modifiers = 0;
    std::uint32_t frame = 0;     // kernel frame count (60 per second)
    std::uint8_t down = 0;       // 1 for a press or an auto-repeat, 0 for a release
    std::uint8_t extended = 0;   // 1 for a key of the E0-prefixed bank
    std::uint16_t repeat = 0;    // 1 for the press, 2, 3, ... for auto-repeats, 0 for a release

    bool operator==(const GameKeyEvent&) const = default;
};
static_assert(sizeof(GameKeyEvent) == 12);

}  // namespace halvrost
