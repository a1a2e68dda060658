// The aim state of the controlled actor as its actions start.
#include "world/aiming.h"
#include "world/anim/action_numbers.h"
#include "world/anim/actor_anim_process.h"
#include "world/inventory/npc_weapons.h"
#include "world/world.h"

namespace halvrost {

namespace {

// An item of this shape aims like the controlled actor.
constexpr std::uint16_t aiming_drone_shape = 1408;

bool follows_aim(const World& world, std::uint16_t actor) {
    if (actor == world.controlled_npc) return true;
    const Item* item = world.find_item(actor);
    return item && item->shape == aiming_drone_shape;
}

}  // namespace

void update_aim_for_action(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t actor,
                           std::uint16_t action, std::uint16_t pid) {
    if (!follows_aim(world, actor)) return;
    const bool imported = world.imported_move_enabled(actor, action);
    if (!action::is_aiming(action) || imported) {
        stop_aiming(kernel, world);
        raise(world.hooks.stop_auto_fire);
    } else {
        start_aiming(kernel, world, anim);
    }
    if (!action::holds_busy(action) && !imported) return;
    if (auto* animation = dynamic_cast<ActorAnimProcess*>(kernel.get_process(pid))) animation->hold_busy();
}

}  // namespace halvrost
