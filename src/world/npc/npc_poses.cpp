// Pose changes shared by NPC combat, activities and path finding.
#include "world/npc/npc_poses.h"

#include "gamedata/anim_dat.h"
#include "world/anim/actor_pose.h"
#include "world/anim/actor_record.h"
#include "world/anim/direction_steps.h"
#include "world/anim/start_actor_anim.h"
#include "world/npc/npc_checks.h"
#include "world/world.h"

namespace halvrost {

// Passing direction_code::current keeps the NPC's facing; the pid comes straight from
// start_actor_anim.
std::uint16_t start_in_place(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item,
                             std::uint16_t action, std::uint32_t cap, std::uint8_t flags) {
    return start_actor_anim(kernel, world, anim,
                            {.item = item, .action = action, .direction = direction_code::current,
                             .queue_cap = cap, .flags = flags});
}

void stand_unready(World& world, const AnimDat& anim, std::uint16_t item) {
    // A shape without action 0 is left alone, and its weapon-ready bit is left alone too.
    if (!shape_has_action(world, anim, item, 0)) return;
    set_actor_pose(world, anim, item, 0);
    // The bit is cleared after the pose is set, so npc_weapon_ready stays false once the weapon is
    // down.
    set_record_bits(world, item, npc_field::state2, npc_state2::weapon_ready, false);
}

}  // namespace halvrost
