// Turning an actor by stance animations, and the actions and fire points with which NPCs shoot.
#include <algorithm>

#include "gamedata/anim_dat.h"
#include "gamedata/weapon_tables.h"
#include "world/anim/actor_record.h"
#include "world/anim/direction_steps.h"
#include "world/anim/start_actor_anim.h"
#include "world/npc/npc_checks.h"
#include "world/npc_combat.h"
#include "world/world.h"

namespace halvrost {

namespace {

// The active weapon exists and is a large one (no small-weapon actions).
bool holds_large_weapon(const World& world, std::uint16_t item) {
    const Item* weapon = world.find_item(world.npc_active_item(item));
    return weapon && find_weapon(weapon->shape).small_weapon == 0;
}

// Picks the action used for turning. A crouched actor uses 46, even in combat. In combat, unless
// force_standing is set, the actor uses 4, and the player uses 37 when holding no weapon or a
// large one. A surrendered actor uses 60, but only when the combat case did not apply. Otherwise
// it uses 0.
std::uint16_t stance_action(const World& world, std::uint16_t item, bool force_standing) {
    if (record_has(world, item, npc_field::flags, npc_flag::crouched)) return 46;
    if (world.npc_in_combat(item) && !force_standing) {
        if (item == item_id::player) {
            const Item* weapon = world.find_item(world.npc_active_item(item));
            return (!weapon || find_weapon(weapon->shape).small_weapon == 0) ? 37 : 4;
        }
        return 4;
    }
    if (record_has(world, item, npc_field::state2, npc_state2::surrendered)) return 60;
    return 0;
}

}  // namespace

// Falls back to 8 when the item or its action is missing.
std::uint32_t stance_direction_count(const World& world, const AnimDat& anim, std::uint16_t item,
                                     std::uint16_t action) {
    const Item* found = world.find_item(item);
    const AnimAction* played = found ? anim.action(found->shape, action) : nullptr;
    return played ? played->directions() : 8;
}

std::uint16_t start_stance_anim(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item,
                                std::uint32_t direction, bool allow_adjacent, bool force_standing) {
    const std::uint16_t stance = stance_action(world, item, force_standing);
    const std::uint32_t current = world.npc_direction(item) & 15;
    std::uint32_t from = current, step = 1, to = direction & 15;
    // An 8-direction action has only even codes, so both ends round up to even and the chain steps
    // by 2. For example, facing 3 toward 7 becomes from 4 to 8.
    if (stance_direction_count(world, anim, item, stance) == 8) {
        from = wrap_direction(current + (current & 1));
        step = 2;
        to = wrap_direction(to + (to & 1));
    }
    if (to == from) return 0;
    // The rounded target is compared with the unrounded facing plus or minus 1, so one-step turns
    // are skipped unless allow_adjacent is set.
    if (!allow_adjacent && (to == wrap_direction(current + 1) || to == wrap_direction(current + 15))) return 0;
    // l is from − to wrapped, the steps going downward, and m is the steps going upward. For from
    // 4 and to 8, l is 12 and m is 4, so the chain goes up. When l equals m, at 8 steps, it turns
    // downward.
    const std::uint32_t l = wrap_direction(static_cast<std::int64_t>(from) - to), m = 16 - l;
    const bool up = m < l;
    std::uint16_t last = 0;
    // Both ends are included. From 4 to 8 by 2 queues the stance at 4, 6 and 8.
    for (std::uint32_t s = 0; s <= std::min(l, m); s += step) {
        const std::int64_t d = up ? static_cast<std::int64_t>(from) + s : static_cast<std::int64_t>(from) - s;
        const std::uint16_t pid = start_actor_anim(
            kernel, world, anim,
            {.item = item, .action = stance, .direction = static_cast<std::int32_t>(wrap_direction(d)),
             .queue_cap = 10000, .flags = 0});
        // A failed start does not overwrite the pid of an earlier start in the chain.
        if (pid != 0) last = pid;
    }
    return last;
}

std::uint16_t npc_fire_action(const World& world, std::uint16_t item) {
    const bool large = holds_large_weapon(world, item);
    // Crouching is tested first, so a crouched player also gets 42 or 43.
    if (record_has(world, item, npc_field::flags, npc_flag::crouched)) return large ? 43 : 42;
    if (item == item_id::player && large) return 13;
    return 8;
}

// Returns the muzzle point of the first frame, in frame order for that direction, whose point is
// not all zero. It is scaled by 16 in x and y and by 8 in z, so (2, -1, 3) becomes (32, -16, 24).
// It is empty for non-NPC ids, missing items, a missing fire action, or no such frame.
std::optional<WorldPosition> npc_muzzle_offset(const World& world, const AnimDat& anim, std::uint16_t item,
                                               std::uint32_t direction) {
    const Item* found = world.find_item(item);
    if (!is_npc_id(item) || !found) return std::nullopt;
    const AnimAction* fire = anim.action(found->shape, npc_fire_action(world, item));
    if (!fire) return std::nullopt;
    for (std::uint32_t k = 0; k < fire->frames_per_direction; ++k) {
        const AnimFrame* frame = fire->frame(direction, k);
        if (frame && (frame->muzzle_x != 0 || frame->muzzle_y != 0 || frame->muzzle_z != 0))
            return WorldPosition{16 * frame->muzzle_x, 16 * frame->muzzle_y, 8 * frame->muzzle_z};
    }
    return std::nullopt;
}

}  // namespace halvrost
