// The player state a world reset carries over.
#include "game/player_carry_over.h"

#include "world/world.h"

namespace halvrost {

PlayerCarryOver take_carry_over(const World& world) {
    return {
        .reticle_on = world.reticle_on,
        .cheats_enabled = world.cheats_enabled,
        .cheats_active = world.cheats_active,
        .cheat_code_entered = world.cheat_code_entered,
        .hack_mover = world.hack_mover,
        .cheat_pos = world.cheat_pos,
        .cd_transfer_display = world.cd_transfer_display,
        .cheat_flag_f = world.cheat_flag_f,
        .cheat_value = world.cheat_value,
    };
}

void restore_carry_over(World& world, const PlayerCarryOver& carried) {
    world.reticle_on = carried.reticle_on;
    world.cheats_enabled = carried.cheats_enabled;
    world.cheats_active = carried.cheats_active;
    world.cheat_code_entered = carried.cheat_code_entered;
    world.cheat_pos = carried.cheat_pos;
    world.cd_transfer_display = carried.cd_transfer_display;
    world.cheat_flag_f = carried.cheat_flag_f;
    world.cheat_value = carried.cheat_value;
    world.hack_mover = 0;
}

}  // namespace halvrost
