// Stand-ins for world operations that are not built yet. Each does nothing, or no more than read
// the record bit its callers test; the code that builds an operation deletes its entry here.
#include "world/aiming.h"
#include "world/explosions.h"
#include "world/npc_combat.h"
#include "world/world.h"

namespace halvrost {

void start_aiming(Kernel&, World&, const AnimDat&) {}

void stop_aiming(Kernel&, World&) {}

void set_npc_activity(Kernel&, World&, const AnimDat&, std::uint16_t, std::uint16_t) {}

void explode_item(Kernel&, World&, const AnimDat&, std::uint16_t, std::int32_t, bool, bool) {}

void World::stop_item_search() {}

// The record's in-combat bit, which is all NPC combat will answer here.
bool World::npc_in_combat(std::uint16_t item) const {
    const std::span<const std::uint8_t> record = npc_record(item);
    return !record.empty() && (record[npc_field::state] & npc_state::in_combat) != 0;
}

bool World::npc_sees_controlled(const AnimDat&, std::uint16_t, std::int32_t) const { return false; }

}  // namespace halvrost
