#pragma once
// One key event as the player control sees it (12 bytes).

#include <cstdint>

namespace halvrost {

struct GameKeyEvent {
    std::uint8_t character = 0;  // as the input layer gave it; 0 when none and in every auto-repeat
    std::uint8_t scan = 0;       // PC scan code, 0 to 127
    std::uint16_t modifiers = 0;  // key_mod bits (world/player/key_modifiers.h)
    std::uint32_t frame = 0;     // kernel frame count (60 per second)
    std::uint8_t down = 0;       // 1 for a press or an auto-repeat, 0 for a release
    std::uint8_t extended = 0;   // 1 for a key of the E0-prefixed bank
    std::uint16_t repeat = 0;    // 1 for the press, 2, 3, ... for auto-repeats, 0 for a release

    bool operator==(const GameKeyEvent&) const = default;
};
static_assert(sizeof(GameKeyEvent) == 12);

}  // namespace halvrost
