#pragma once
// The cheat state of the World, which a world reset carries over into the new World.

#include <cstdint>

namespace halvrost {

struct CheatState {
    std::uint8_t enabled = 0;  // the key sequence was typed (an odd number of times)
    std::uint8_t active = 0;
    std::uint8_t code_entered = 0;
    std::uint8_t hack_mover = 0;  // the cheat toggle; a reset always clears it
    std::int32_t pos = 0;         // how much of the key sequence matches so far
    std::uint8_t cd_transfer_display = 0;
    std::uint8_t flag_f = 0;
    std::uint16_t value = 0;  // copied with the cheat state; nothing reads it
};

}  // namespace halvrost
