#pragma once
// What a world reset carries from the old World into the new one: the targeting reticle switch
// and the cheat state.

#include <cstdint>

namespace halvrost {

class World;

struct PlayerCarryOver {
    std::uint8_t reticle_on = 1;
    std::uint8_t cheats_enabled = 0;
    std::uint8_t cheats_active = 0;
    std::uint8_t cheat_code_entered = 0;
    std::uint8_t hack_mover = 0;
    std::int32_t cheat_pos = 0;
    std::uint8_t cd_transfer_display = 0;
    std::uint8_t cheat_flag_f = 0;
    std::uint16_t cheat_value = 0;
};

PlayerCarryOver take_carry_over(const World& world);
// Writes the state back, then clears the cheat toggle (hack_mover), which a reset always drops.
void restore_carry_over(World& world, const PlayerCarryOver& carried);

}  // namespace halvrost
