/*
 * Advances the barrel leaks to the kernel's tick, then damages the ids the leaks report, contact
 * hits first and bursts second. Each hit goes through World::apply_damage with attacker 0, at the
 * item's current world position.
 */
#include "game/barrel_leak_step.h"

#include <cstdint>
#include <vector>

#include "render/effects/barrel_leaks.h"
#include "world/combat/apply_damage.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::int32_t fire_weapon_type = 12;
constexpr std::int32_t fire_damage = 5;
constexpr std::int32_t burst_damage = 250;
constexpr std::int32_t no_direction = 16;

// Each id is looked up again right before its own hit, because an earlier hit in the same list may
// run scripts that remove items; an id with no item is skipped.
void damage_each(Kernel& kernel, World& world, const AnimDat& anim, const std::vector<std::uint16_t>& ids,
                 std::int32_t direction, std::int32_t damage) {
    for (std::uint16_t id : ids) {
        const Item* item = world.find_item(id);
        if (!item) continue;
        world.apply_damage(kernel, anim,
                           {.target = id,
                            .attacker = 0,
                            .direction = direction,
                            .damage = damage,
                            .shot_kind = fire_weapon_type,
                            .point = world.world_position(*item)});
    }
}

}  // namespace

void step_barrel_leaks(Kernel& kernel, World& world, const AnimDat& anim, BarrelLeaks& leaks) {
    // advance must run first, because it fills the contact and burst lists that the two takes then
    // empty.
    leaks.advance(world, kernel.tick());
    damage_each(kernel, world, anim, leaks.take_contact_hits(), no_direction, fire_damage);
    damage_each(kernel, world, anim, leaks.take_burst_hits(), 0, burst_damage);
}

}  // namespace halvrost
