#pragma once
// The NPC family of intrinsics: NPC records, activities, combat and animations, teleports and map
// switches, inventories, creation, weapons and damage, chargers, sprites, credits and keycards.

#include <cstdint>
#include <vector>

namespace halvrost {

class AnimDat;
class UCMachine;
class World;
namespace dtable {
class NpcTypes;
}

// Binds the family's numbers; `types` may be null (then no shape has an NPC type). The animation
// table and the types must outlive the machine. Returns the numbers bound, in binding order.
std::vector<std::uint16_t> register_npc_intrinsics(UCMachine& machine, World& world, const AnimDat& anim,
                                                   const dtable::NpcTypes* types);

}  // namespace halvrost
