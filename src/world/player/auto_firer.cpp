/*
 * Runs AutoFirer, a timed process bound to whichever NPC is controlled when it is built. Every run
 * reads the NPC's active item and ends the process once that item is not the continuous weapon.
 * Without rounds or a frame that has a fire point, the run does nothing. Otherwise it hands that
 * frame's fire point to the fire callback, with World::auto_firing raised around the call.
 * on_terminate and stop_auto_fire both clear World::auto_firer.
 */
#include "world/player/auto_firer.h"

#include "gamedata/anim_dat.h"
#include "world/kernel/kernel.h"
#include "world/kernel/process_types.h"
#include "world/player/aim_geometry.h"
#include "world/player/weapon_rounds.h"
#include "world/world.h"

namespace halvrost {

namespace {
constexpr std::uint16_t continuous_weapon_shape = 909;
}  // namespace

AutoFirer::AutoFirer(World& world, const AnimDat& anim, FireFunction fire)
    : world_(world), anim_(anim), fire_(std::move(fire)) {
    type = process_type::auto_firer;
    item = world.controlled_npc;
    set_frequency(rate);
}

void AutoFirer::run_timed(std::uint32_t, std::uint32_t, std::uint32_t) {
    const std::uint16_t npc = world_.controlled_npc;
    const Item* weapon = world_.find_item(world_.npc_active_item(npc));
    if (!weapon || weapon->shape != continuous_weapon_shape) return terminate(0);
    if (weapon_rounds(world_, npc) == 0) return;
    const AnimFrame* frame = first_fire_frame(world_, anim_, npc, world_.npc_direction(npc) & 15u);
    if (!frame) return;
    world_.auto_firing = 1;
    if (fire_) fire_(npc, frame->muzzle_x, frame->muzzle_y, frame->muzzle_z);
    world_.auto_firing = 0;
}

void AutoFirer::on_terminate() {
    // The check on pid keeps a newer firer's id from being cleared.
    if (world_.auto_firer == pid) world_.auto_firer = 0;
}

void stop_auto_fire(Kernel& kernel, World& world) {
    if (world.auto_firer != 0)
        if (Process* firer = kernel.get_process(world.auto_firer)) firer->terminate(0);
    // Cleared even when the kernel no longer knows the process.
    world.auto_firer = 0;
}

}  // namespace halvrost
