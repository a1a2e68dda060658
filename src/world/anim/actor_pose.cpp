/*
 * Sets an actor's pose at once, without a process: the action goes into the NPC record at frame
 * index 0, then frame 0 of that action is shown in the NPC's direction, masked to the range 0 to
 * 15.
 */
#include "world/anim/actor_pose.h"

#include "gamedata/anim_dat.h"
#include "world/anim/actor_record.h"
#include "world/world.h"

namespace halvrost {

void set_actor_pose(World& world, const AnimDat& anim, std::uint16_t item, std::uint16_t action) {
    Item* actor = world.find_item(item);
    if (!actor || world.npc_record(item).empty()) return;
    set_record_action(world, item, action, 0);
    const AnimAction* played = anim.action(actor->shape, action);
    const AnimFrame* first = played ? played->frame(world.npc_direction(item) & 15u, 0) : nullptr;
    if (first) show_frame(world, *actor, *first);
}

}  // namespace halvrost
