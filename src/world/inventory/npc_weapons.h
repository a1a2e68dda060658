#pragma once
// NPC weapons: the weapon an NPC is armed with on the hardest difficulty, and the aim state that
// follows the actions an actor starts.

#include <cstdint>

namespace halvrost {

class AnimDat;
class Kernel;
class World;

// The weapon index (a row of weapon_info) for a new NPC of the shape on difficulty 4: a few shapes
// draw between two weapons from the World's x3 generator; every other shape gets 7 without a draw.
std::uint32_t npc_weapon_for_shape(World& world, std::uint16_t shape);

// Raised when an animation starts; only for the controlled actor or an item of shape 1408. An
// aiming action starts aiming; any other action, or an imported move, stops it and the automatic
// fire. The busy-holding actions and imported moves make the animation `pid` hold the world busy.
void update_aim_for_action(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t actor,
                           std::uint16_t action, std::uint16_t pid);

}  // namespace halvrost
