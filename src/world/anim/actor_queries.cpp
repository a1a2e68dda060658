// The World's questions about actors and the kernel's about their animations.
#include "world/anim/action_numbers.h"
#include "world/anim/actor_anim_process.h"
#include "world/anim/actor_record.h"
#include "world/kernel/process_types.h"
#include "world/world.h"

namespace halvrost {

namespace {
constexpr std::int32_t frameskip_off_screen = 2;
constexpr std::uint16_t avatar_shape = 1;  // imported moves exist only for it
}  // namespace

bool World::npc_combat_action(std::uint16_t item) const {
    return has_record(*this, item) && !action::is_peaceful(record_action(*this, item));
}

bool World::actor_off_screen(std::uint16_t item) const {
    if (frameskip >= frameskip_off_screen) return true;
    const Item* actor = find_item(item);
    return !actor || !item_on_screen(*actor, ViewRect{0, 0, view_max_x, view_max_y});
}

bool World::imported_move_enabled(std::uint16_t npc, std::uint16_t action) const {
    const Item* actor = find_item(npc);
    if (!actor || actor->shape != avatar_shape) return false;
    if (action == action::front_roll) return front_roll_enabled != 0;
    return action::one_of(action, {27, 51, 52, 53}) && crouched_steps_enabled != 0;
}

bool Kernel::is_animating(std::uint16_t item) const { return find_process(item, process_type::actor_anim) != nullptr; }

ActorAnimProcess* Kernel::current_actor_anim(std::uint16_t item) const {
    for (const auto& process : processes()) {
        if (!process || process->terminated || process->item != item) continue;
        if (process->type != process_type::actor_anim || !process->waits.empty()) continue;
        // The type number alone does not prove the class: scripts may give their processes any.
        if (auto* anim = dynamic_cast<ActorAnimProcess*>(process.get())) return anim;
    }
    return nullptr;
}

}  // namespace halvrost
