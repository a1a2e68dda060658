/*
 * Rechecks the reticle target at most once per `interval` kernel frames while the player aims. The
 * pass time and the choice time are World fields, shared with the reticle code.
 */
#include "world/player/dumb_timer.h"

#include "world/aiming.h"
#include "world/kernel/kernel.h"
#include "world/player/reticle.h"
#include "world/world.h"

namespace halvrost {

DumbTimer::DumbTimer(World& world, const AnimDat& anim) : world_(world), anim_(anim) { runs_under_modal = true; }

void DumbTimer::run() {
    const std::uint32_t now = kernel->tick();
    if (now <= world_.reticle_timer_time + interval) return;
    if (world_.reticle_on && world_.aiming && now >= world_.reticle_pick_time + interval) {
        world_.reticle_pick_time = now;
        const std::uint16_t choice =
            controlled_target_in(world_, anim_, world_.npc_direction(world_.controlled_npc) & 15u);
        // No target clears the reticle; a new one is set only when it differs from the current
        // target and is targetable, so an unchanged target is never reset.
        if (choice == 0)
            set_reticle_target(*kernel, world_, anim_, 0);
        else if (choice != world_.reticle_target && world_.is_targetable(choice))
            set_reticle_target(*kernel, world_, anim_, choice);
    }
    world_.reticle_timer_time = now;
}

}  // namespace halvrost
