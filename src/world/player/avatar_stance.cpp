/*
 * Handles the avatar's stance key, and only while the avatar is the controlled NPC. While an
 * animation plays, the key can only swap a lone running animation for the crouched run. When idle,
 * it picks a stance change from the avatar's current action. Every change goes through start,
 * which plays an action on the avatar with queue cap 0 or 1.
 */
#include "world/player/avatar_stance.h"

#include "world/anim/action_numbers.h"
#include "world/anim/actor_anim_process.h"
#include "world/anim/start_actor_anim.h"
#include "world/kernel/kernel.h"
#include "world/kernel/process_types.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::uint16_t crouched_run = 56;

std::uint16_t start(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t act, std::uint32_t cap) {
    return start_actor_anim(kernel, world, anim,
                            {.item = item_id::player, .action = act, .direction = 16, .queue_cap = cap});
}

}  // namespace

void toggle_avatar_stance(Kernel& kernel, World& world, const AnimDat& anim) {
    constexpr std::uint16_t avatar = item_id::player;
    if (world.controlled_npc != avatar) return;
    const bool running = action::one_of(world.npc_u16(avatar, npc_field::action), {3, 48, 49, crouched_run});
    if (kernel.is_animating(avatar)) {
        // The swap happens only when the current action is one of the running ones and exactly one
        // actor animation is playing.
        if (!running || kernel.count_processes(avatar, process_type::actor_anim) != 1) return;
        ActorAnimProcess* playing = kernel.current_actor_anim(avatar);
        if (!playing || playing->action == crouched_run) return;
        // The running animation is killed before the crouched run starts, so the two never queue
        // together.
        playing->kill(0);
        start(kernel, world, anim, crouched_run, 0);
        return;
    }
    if (world.controlled_in_plain_action()) {
        start(kernel, world, anim, action::knocked_down, 0);
    } else if (running) {
        start(kernel, world, anim, crouched_run, 0);
    } else if (start(kernel, world, anim, action::unready_weapon, 0) != 0) {
        start(kernel, world, anim, action::knocked_down, 1);
    }
}

}  // namespace halvrost
