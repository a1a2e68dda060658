// The player state a world reset carries over.
#include "game/player_carry_over.h"

#include "world/world.h"

namespace halvrost {

PlayerCarryOver take_carry_over(const World& world) { return {.reticle_on = world.reticle_on, .cheats = world.cheats}; }

void restore_carry_over(World& world, const PlayerCarryOver& carried) {
    world.reticle_on = carried.reticle_on;
    world.cheats = carried.cheats;
    world.cheats.hack_mover = 0;
}

}  // namespace halvrost
