#pragma once
// What a world reset carries from the old World into the new one: the targeting reticle switch
// and the cheat state.

#include <cstdint>

#include "world/cheat_state.h"

namespace halvrost {

class World;

struct PlayerCarryOver {
    std::uint8_t reticle_on = 1;
    CheatState cheats;
};

PlayerCarryOver take_carry_over(const World& world);
// Writes the state back, then clears the cheat toggle (hack_mover), which a reset always drops.
void restore_carry_over(World& world, const PlayerCarryOver& carried);

}  // namespace halvrost
