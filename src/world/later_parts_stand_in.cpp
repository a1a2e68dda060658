// Stand-ins for world operations that are not built yet. Each does nothing, or no more than read
// the record bit its callers test; the code that builds an operation deletes its entry here.
#include "world/aiming.h"
#include "world/npc_combat.h"
#include "world/process_types.h"
#include "world/world.h"

namespace halvrost {

void start_aiming(Kernel&, World&, const AnimDat&) {}

void stop_aiming(Kernel&, World&) {}

void set_npc_activity(Kernel&, World&, const AnimDat&, std::uint16_t, std::uint16_t) {}

// The record's in-combat bit, which is all NPC combat will answer here.
bool World::npc_in_combat(std::uint16_t item) const {
    const std::span<const std::uint8_t> record = npc_record(item);
    return !record.empty() && (record[npc_field::state] & npc_state::in_combat) != 0;
}

bool World::npc_sees_controlled(const AnimDat&, std::uint16_t, std::int32_t) const { return false; }

void set_reticle_target(Kernel&, World&, const AnimDat&, std::uint16_t) {}

std::optional<WorldPosition> World::laser_target(std::int32_t) const { return std::nullopt; }

// Only the record's target is set; the NPC's attack processes are left alone.
void provoke_npc(Kernel&, World& world, const AnimDat&, std::uint16_t item, std::uint16_t target) {
    if (item == item_id::player || item == world.controlled_npc || world.npc_dead(item)) return;
    world.set_npc_u16(item, npc_field::target, target);
}

// Only the controlled and followed item change.
void set_controlled_npc(Kernel&, World& world, const AnimDat&, std::uint16_t item) {
    world.controlled_npc = item;
    world.followed_item = item;
}

// Every line of fire passes, untested.
std::int32_t npc_line_of_fire(const World&, const AnimDat&, std::uint16_t, std::uint16_t, std::int32_t, WorldPosition,
                              bool& tested) {
    tested = false;
    return 1;
}

AttackProcess::AttackProcess(World& world_in, const AnimDat& anim_in, std::uint16_t npc)
    : world(world_in), anim(anim_in) {
    item = npc;
    type = process_type::attack;
}

void AttackProcess::run() {}

void AttackProcess::hold_fire(std::uint32_t now, std::uint32_t n) {
    holding = 1;
    hold_until = now + 60 * n + 480;
}

}  // namespace halvrost
