#pragma once
// Setting an actor's pose at once, without an animation.

#include <cstdint>

namespace halvrost {

class AnimDat;
class World;

// Frame 0 of the action in the NPC's direction becomes the item's frame and its mirrored bit the
// flip flag; the action goes into the NPC record with frame index 0. Nothing without the item or
// its record; without the action only the record is written.
void set_actor_pose(World& world, const AnimDat& anim, std::uint16_t item, std::uint16_t action);

}  // namespace halvrost
