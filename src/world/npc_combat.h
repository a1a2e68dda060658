#pragma once
// NPC combat: switching an NPC's activity, provoking it, the line-of-fire test, handing control to
// another NPC, and the process of an NPC that fights.

#include <cstdint>

#include "world/kernel/process.h"
#include "world/world.h"

namespace halvrost {

class AnimDat;
class Kernel;
class World;

// Switches the NPC's activity (5, 9 to 12 combat; 112 to 114 its reactions).
void set_npc_activity(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item,
                      std::uint16_t activity);

// Makes the NPC fight the target (nothing for item 1 or the controlled NPC).
void provoke_npc(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item, std::uint16_t target);

// Hands the player's control to the item (0: to none).
void set_controlled_npc(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item);

// Whether a shot from the shooter's fire points in the direction reaches the target: the range in
// steps of 16 units, 0 for no line. Shooters that are no NPC fire from `offset`. `tested` is false
// when the shooter has no fire points to test.
std::int32_t npc_line_of_fire(const World& world, const AnimDat& anim, std::uint16_t shooter, std::uint16_t target,
                              std::int32_t direction, WorldPosition offset, bool& tested);

// Type 601: an NPC fighting the controlled actor.
class AttackProcess : public Process {
public:
    AttackProcess(World& world, const AnimDat& anim, std::uint16_t npc);
    void run() override;
    // An ambush: no fire until now + 60 n + 480.
    void hold_fire(std::uint32_t now, std::uint32_t n);

    World& world;
    const AnimDat& anim;
    std::uint32_t hold_until = 0;
    std::uint8_t holding = 0;
};

}  // namespace halvrost
