// What an NPC knows of the world around it: its combat bits, whether it stands in view, whether
// it sees the controlled actor and whether a sweep reaches another item.
#include <cstdlib>

#include "gamedata/anim_dat.h"
#include "world/anim/action_numbers.h"
#include "world/anim/actor_record.h"
#include "world/anim/direction_steps.h"
#include "world/directions.h"
#include "world/npc/npc_checks.h"
#include "world/npc_combat.h"
#include "world/physics/sweep.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Sweeps that need this many steps or more count as out of reach, and sweep_to_item returns 0 for
// them.
inline constexpr std::int32_t sweep_steps_limit = 49;

// The facing of an NPC whose alert action turns it a quarter from its direction.
std::uint32_t alert_facing(std::uint32_t d, std::uint16_t played) {
    // Directions 8, 10 and 12 count as left, and alert_a turns the opposite way from alert_b, e.g.
    // d 8 with alert_a gives 12, with alert_b gives 4.
    const bool left = d == 8 || d == 10 || d == 12;
    return (left != (played == action::alert_a)) ? wrap_direction(static_cast<std::int64_t>(d) - 4) : wrap_direction(d + 4);
}

bool within_two_steps(std::uint32_t e, std::uint32_t f) {
    // The wrapped difference must be within two steps either way, a cone of five of the sixteen
    // directions, e.g. e 15 and f 1 give 14, which passes.
    const std::uint32_t diff = wrap_direction(static_cast<std::int64_t>(e) - f);
    return diff <= 2 || diff >= 14;
}

}  // namespace

bool World::npc_in_combat(std::uint16_t item) const {
    return record_has(*this, item, npc_field::state, npc_state::in_combat);
}

bool World::npc_weapon_ready(std::uint16_t item) const {
    return record_has(*this, item, npc_field::state2, npc_state2::weapon_ready);
}

bool World::in_view(std::uint16_t item) const {
    const Item* found = find_item(item);
    return found && item_fully_on_screen(*found, view_rect());
}

std::int32_t World::sweep_to_item(std::uint16_t a, std::uint16_t b) const {
    const Item* from_item = find_item(a);
    const Item* to_item = find_item(b);
    if (!from_item || !to_item) return 0;
    const WorldPosition from = world_position(*from_item);
    WorldPosition to = world_position(*to_item);
    const ShapeInfo* info = shape_info(to_item->shape);
    // A shape taller than one unit is aimed at its top layer, e.g. footprint_z 3 at z 40 aims at
    // 40 + 16 = 56, wrapped to 8 bits.
    if (info && info->footprint_z > 1) to.z = (to.z + 8 * info->footprint_z - 8) & 0xFF;
    const SweepResult sweep = sweep_item(*this, from_item->shape, a, from, to, SweepFlags::no_support_test, 0, b);
    // The sweep reaches the item only when the item blocked it and nothing blocked it first.
    if (!sweep.target_blocked || !sweep.target_first) return 0;
    // q comes from the larger of the xy distance and the height difference, divided by 16.
    std::int32_t q = std::max(distance_xy16(from.x, from.y, to.x, to.y), std::abs(to.z - from.z)) / 16;
    if (q % 16 != 0) ++q;
    return q < sweep_steps_limit ? q : 0;
}

bool World::npc_sees_controlled(const AnimDat& anim, std::uint16_t item, std::int32_t mode) const {
    const Item* npc = find_item(item);
    const Item* seen = find_item(controlled_npc);
    // Without a controlled NPC, or when the watcher is not fully on screen, nothing is seen.
    if (controlled_npc == 0 || !npc || !seen || !in_view(item)) return false;
    const std::uint32_t d = npc_direction(item) & 15;
    std::uint32_t e = d;
    const std::uint16_t current = record_action(*this, item);
    // In mode 1, once an alert animation is past its second frame, the NPC looks a quarter turn
    // aside, so the cone starts from that facing.
    if (mode == 1 && (current == action::alert_a || current == action::alert_b) && record_frame_index(*this, item) > 1)
        e = alert_facing(d, current);
    const std::uint32_t f = wrap_direction(direction_8(npc->x, npc->y, seen->x, seen->y));
    if (!within_two_steps(e, f)) return false;
    bool tested = false;
    if (npc_line_of_fire(*this, anim, item, controlled_npc, static_cast<std::int32_t>(f), {}, tested) != 0)
        return true;
    // When the NPC has fire points, the line-of-fire result decides; only when nothing was tested
    // does a sweep of its own shape decide.
    return !tested && sweep_to_item(item, controlled_npc) != 0;
}

}  // namespace halvrost
