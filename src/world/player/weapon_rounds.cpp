#include "world/player/weapon_rounds.h"

#include "gamedata/weapon_tables.h"
#include "world/world.h"

namespace halvrost {

std::uint32_t weapon_rounds(const World& world, std::uint16_t npc) {
    const Item* weapon = world.find_item(world.npc_active_item(npc));
    if (!weapon) return 0;
    if (weapon_ammo_shape(weapon->shape) != 0) return weapon->quality;
    const std::uint32_t per_shot = find_weapon(weapon->shape).energy;
    // Energy comes from saved games: a weapon that takes none never divides.
    if (per_shot == 0) return 1;
    return world.npc_u16(npc, npc_field::energy) / per_shot;
}

std::uint16_t find_inventory_shape(const World& world, std::uint16_t shape) { return world.find_in_inventory(shape); }

}  // namespace halvrost
