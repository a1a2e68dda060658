#pragma once
// Stepping the player's selected weapon and item through the inventory slots of NPC 1, and the
// stance the avatar takes for a new weapon. World::player_can_act and
// World::controlled_in_plain_action are defined with these.

#include <cstdint>

namespace halvrost {

class AnimDat;
class Kernel;
class World;

// The next slot after `slot`, stepping by `step` (+1 or -1) within low..high and wrapping at
// either end, whose entry in NPC 1's inventory is not 0 (slots above 29 count as empty); `slot`
// itself comes last. 0 when no slot of the range qualifies.
std::uint16_t next_inventory_slot(const World& world, std::uint16_t slot, int step, std::uint16_t low,
                                  std::uint16_t high);

// O: the selected item slot, when it is one of 1..29, moves forward within 11..24.
void select_next_item(World& world);
// I: the selected item slot, when it is one of 1..29, moves backward within 11..25.
void select_previous_item(World& world);
// Q: the active weapon slot, when it is one of 1..29, moves backward within 1..5; no pose change.
void select_previous_weapon(World& world);

// W: the active weapon slot moves forward within 1..5, while the avatar is the controlled NPC.
// Unless it runs an animation, the avatar then takes the stance for the new weapon at once
// (crouched or not); from a plain action it keeps its pose while standing.
void select_next_weapon(Kernel& kernel, World& world, const AnimDat& anim);

// True when the avatar holds no weapon or a small one (stances 4 and 46, else 37 and 47).
bool avatar_weapon_first_stance(const World& world);

}  // namespace halvrost
