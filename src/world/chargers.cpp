/*
 * Runs a kernel process that fills one of the player's NPC stats step by step up to a cap. The
 * constructor marks the player busy and starts a looping sound. Each run adds one step and plays a
 * tick sound if it is not already playing. on_terminate stops the loop and clears the busy flag.
 * The two starters differ in stat, cap, step and sounds.
 */
#include "world/chargers.h"

#include <algorithm>
#include <memory>

#include "world/kernel/kernel.h"
#include "world/kernel/process_types.h"
#include "world/world.h"

namespace halvrost {

std::int32_t World::charge_capacity(std::uint16_t item) const {
    // Only the player can charge; charge levels 1, 2 and 3 give 2500, 5000 and 10000, and any
    // other level gives 0.
    if (item != item_id::player) return 0;
    switch (charge_level) {
    case 1: return 2500;
    case 2: return 5000;
    case 3: return 10000;
    default: return 0;
    }
}

Charger::Charger(World& world, std::int32_t capacity, std::int32_t step, std::int32_t loop_sound,
                 std::int32_t tick_sound, std::size_t stat)
    : world_(&world), capacity_(capacity), step_(step), loop_sound_(loop_sound), tick_sound_(tick_sound), stat_(stat) {
    type = process_type::charger;
    item = item_id::player;
    world.player_busy = 1;
    if (world.audio) world.audio->sound_sources().play(world, loop_sound_, item_id::player);
}

void Charger::run() {
    World& world = *world_;
    if (!world.find_item(item_id::player)) {
        terminate(0);
        return;
    }
    const std::int32_t value = world.npc_u16(item_id::player, stat_);
    // Ends only on an exact match. The min below caps each step at capacity, so 4990 + 25 is
    // stored as 5000 and the next run stops.
    if (value == capacity_) {
        terminate(0);
        return;
    }
    if (world.audio) {
        SoundSources& sources = world.audio->sound_sources();
        if (!sources.is_playing(tick_sound_, item_id::player)) sources.play_once(world, tick_sound_, item_id::player);
    }
    world.set_npc_u16(item_id::player, stat_, static_cast<std::uint16_t>(std::min(value + step_, capacity_)));
    sleep(1);
}

void Charger::on_terminate() {
    World& world = *world_;
    if (world.audio) world.audio->sound_sources().stop(loop_sound_, item_id::player);
    // Cleared here, so the player stays busy however the process ends, whether from a full stat, a
    // missing player or an outside stop.
    world.player_busy = 0;
}

std::uint16_t start_charger(Kernel& kernel, World& world) {
    return kernel.add_process(std::make_unique<Charger>(world, world.charge_capacity(item_id::player), 25, 164, 267,
                                                        npc_field::energy));
}

std::uint16_t start_charger_fixed(Kernel& kernel, World& world) {
    return kernel.add_process(std::make_unique<Charger>(world, 150, 1, 219, 186, npc_field::hit_points));
}

}  // namespace halvrost
