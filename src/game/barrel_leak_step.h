#pragma once
// The barrel-leak step of the game tick: the leaks catch up with the kernel's tick, then every NPC
// due a fire hit takes 5 points and every barrel heated to bursting 250, as weapon type 12.

namespace halvrost {

class AnimDat;
class BarrelLeaks;
class Kernel;
class World;

// Runs only while the "barrelleaks" setting is on (the caller checks it). Ids whose item is gone
// by their turn are skipped; each is looked up again after the damage before it, which may run
// scripts.
void step_barrel_leaks(Kernel& kernel, World& world, const AnimDat& anim, BarrelLeaks& leaks);

}  // namespace halvrost
