// Stand-ins for world operations that are not built yet. Each does nothing; the code that builds
// an operation deletes its entry here.
#include "world/aiming.h"
#include "world/explosions.h"
#include "world/inventory.h"
#include "world/npc_combat.h"
#include "world/npc_weapons.h"
#include "world/world.h"

namespace halvrost {

void remove_item(Kernel&, World&, std::uint16_t) {}

void update_aim_for_action(Kernel&, World&, const AnimDat&, std::uint16_t, std::uint16_t, std::uint16_t) {}

void start_aiming(Kernel&, World&, const AnimDat&) {}

void set_npc_activity(Kernel&, World&, const AnimDat&, std::uint16_t, std::uint16_t) {}

void explode_item(Kernel&, World&, const AnimDat&, std::uint16_t, std::int32_t, bool, bool) {}

void World::stop_item_search() {}

bool World::npc_sees_controlled(const AnimDat&, std::uint16_t, std::int32_t) const { return false; }

}  // namespace halvrost
