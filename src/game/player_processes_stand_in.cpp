// Stand-ins for the player's controls; see player_processes_stand_in.h.
#include "game/player_processes_stand_in.h"

#include "world/kernel/kernel.h"
#include "world/kernel/process_types.h"
#include "world/world.h"

namespace halvrost {

// Only the process type and the 60 Hz rate are set; the arguments go unused.
CombatControl::CombatControl(World&, const AnimDat&, const KeyInput&, MovementControl&) {
    type = process_type::combat_control;
    set_frequency(rate);
}

AutoFirer::AutoFirer(World& world, const AnimDat&, FireFunction fire) : fire_(std::move(fire)) {
    type = process_type::auto_firer;
    // The firer records the NPC that is controlled when it is created.
    item = world.controlled_npc;
    set_frequency(rate);
}

void stop_auto_fire(Kernel& kernel, World& world) {
    if (Process* firer = kernel.get_process(world.auto_firer)) firer->terminate(0);
    // The world's pid is cleared even when no process with it was found.
    world.auto_firer = 0;
}

// The two reticle operations leave kernel and world unchanged.
void update_reticle_target(Kernel&, World&, const AnimDat&) {}

void aim_at_item(Kernel&, World&, const AnimDat&, std::uint16_t, std::int32_t, std::int32_t, std::int32_t) {}

}  // namespace halvrost
