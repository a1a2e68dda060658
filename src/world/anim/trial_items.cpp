/*
 * Gathers in one pass the items an actor's trial moves could meet. It looks up the action the
 * actor's shape plays for `action` and takes that action's farthest reach over every direction. It
 * then hands the starting position, that reach and the actor's shape box to zone_around. A missing
 * actor or action gives zero reach and an empty ShapeBox.
 */
#include "world/anim/trial_items.h"

#include <algorithm>

#include "gamedata/anim_dat.h"
#include "world/anim/anim_motion.h"
#include "world/anim/direction_steps.h"
#include "world/world.h"

namespace halvrost {

namespace {

const AnimAction* played_action(const World& world, const AnimDat& anim, std::uint16_t item, std::uint16_t action) {
    const Item* actor = world.find_item(item);
    return actor ? anim.action(actor->shape, action) : nullptr;
}

ShapeBox actor_box(const World& world, std::uint16_t item) {
    const Item* actor = world.find_item(item);
    return actor ? shape_box(world.shape_info(actor->shape)) : ShapeBox{};
}

// The reach of the action's farthest direction, in x and in y.
MoveReach widest_reach(const AnimAction* action) {
    MoveReach widest;
    if (!action) return widest;
    // Taking the per-axis maximum over all directions lets one gathering serve whichever direction
    // is tried; the x and y maxima may come from different directions.
    for (std::uint32_t d = 0; d < direction_count; ++d) {
        const MoveReach reach = action_reach(*action, d);
        widest = {std::max(widest.x, reach.x), std::max(widest.y, reach.y)};
    }
    return widest;
}

}  // namespace

NearbyItems trial_items(const World& world, const AnimDat& anim, std::uint16_t item, std::uint16_t action,
                        WorldPosition from) {
    return {world, zone_around(from, widest_reach(played_action(world, anim, item, action)), actor_box(world, item))};
}

}  // namespace halvrost
