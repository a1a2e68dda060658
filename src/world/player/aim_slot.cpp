// The aim point's entry among the World's aim slots.
#include "gamedata/trig.h"
#include "world/player/aim_geometry.h"
#include "world/world.h"

namespace halvrost {

namespace {

// The aim angle that stands for "straight ahead" in a facing.
std::int32_t facing_angle(std::uint32_t facing) { return static_cast<std::int32_t>((facing * 22 + 275) % 360); }

}  // namespace

// Rebuilds the controlled NPC's aim point from aim_angle and writes it into its aim slot, claiming
// a slot on first use.
void World::update_aim_slot(const AnimDat& anim) {
    const Item* npc = find_item(controlled_npc);
    if (!npc) return;
    const std::uint32_t facing = npc_direction(controlled_npc) & 15u;
    // Any angle above 360, such as no_aim_angle, restarts straight ahead: facing 0 gives 275 and
    // facing 4 gives 3.
    if (aim_angle > 360) aim_angle = facing_angle(facing);
    const auto step = static_cast<std::size_t>(degrees_to_direction256(aim_angle));
    const TrigTable& trig = trig_table();
    const WorldPosition reference = aim_reference_point(*this, controlled_npc);
    const WorldPosition at = world_position(*npc);
    const ShapeInfo* info = shape_info(npc->shape);
    const std::int32_t footprint_y = info ? static_cast<std::int32_t>(info->footprint_y) : 0;
    const AimSlot point{
        .shape = aim_point_shape,
        .frame = 0,
        .x = static_cast<std::uint16_t>(reference.x + ((trig.cosine[step] * 25) >> 13)),
        .y = static_cast<std::uint16_t>(at.y + ((trig.sine[step] * 25) >> 13) - 8 * footprint_y),
        .height = static_cast<std::uint8_t>(muzzle_height(*this, anim, controlled_npc, facing) + at.z),
    };
    // An invalid slot index is replaced by the first slot whose shape is 0; when none is free, it
    // stays -1 and nothing is written.
    if (aim_slot < 0 || static_cast<std::size_t>(aim_slot) >= aim_slots.size()) {
        aim_slot = -1;
        for (std::size_t i = 0; i < aim_slots.size(); ++i) {
            if (aim_slots[i].shape != 0) continue;
            aim_slot = static_cast<std::int32_t>(i);
            break;
        }
    }
    if (aim_slot >= 0) aim_slots[static_cast<std::size_t>(aim_slot)] = point;
    // aim_pending is cleared even when no slot could be written.
    aim_pending = 0;
}

// The laser target takes x and y from the live aim point and z from the caller; it is empty
// without a valid, occupied slot.
std::optional<WorldPosition> World::laser_target(std::int32_t z) const {
    if (aim_slot < 0 || static_cast<std::size_t>(aim_slot) >= aim_slots.size()) return std::nullopt;
    const AimSlot& point = aim_slots[static_cast<std::size_t>(aim_slot)];
    if (point.shape == 0) return std::nullopt;
    return WorldPosition{point.x, point.y, z};
}

void World::clear_aim() {
    if (controlled_lacks_walk) auto_aim_item = 0;
    // The slot is kept while aiming, because update_while_aiming still needs it.
    if (!aiming) free_aim_slot(*this, aim_slot);
}

}  // namespace halvrost
