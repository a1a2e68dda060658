/*
 * Moves the player's avatar to a numbered egg, possibly on another map, using processes the kernel
 * runs later rather than a direct move. start_teleport ends the avatar's animations and queues a
 * TeleportToEgg. It may also queue a BusyUntilTeleported that waits on that pid and holds
 * player_busy until the move is done. SwitchMap clears every process, the aiming and reticle state
 * and the sounds before it queues its own teleport to map_entry_egg. One program-wide guard flag
 * stops any teleport while a failed one is putting the avatar back.
 */
#include "world/effects/teleports.h"

#include <cstdio>
#include <memory>

#include "world/aiming.h"
#include "world/physics/gravity.h"
#include "world/kernel/kernel.h"
#include "world/kernel/process_types.h"
#include "world/world.h"

namespace halvrost {

namespace {

// A function-local static, so every TeleportGuard and every caller of active() shares this one
// flag.
bool& guard_flag() {
    static bool flag = false;
    return flag;
}

// Only the balanced bits of the support quadrants count. The avatar's own id is passed so it does
// not count as resting on itself.
bool supported(const World& world, const Item& avatar) {
    return (world.support_quadrants(avatar.shape, {avatar.x, avatar.y, avatar.z}, false, avatar.id) &
            support_quadrant::balanced) != 0;
}

// Does nothing when there is no audio. The sound sources are cleared even when there is no sound
// manager.
void stop_all_sounds(World& world) {
    if (!world.audio) return;
    if (SoundManager* effects = world.audio->sound_manager()) effects->stop_all();
    world.audio->sound_sources().clear();
}

}  // namespace

// Keeps the previous value so nested guards restore it. An inner guard made while the flag is
// already true leaves it true when it ends.
TeleportGuard::TeleportGuard() : was_active_(guard_flag()) { guard_flag() = true; }
TeleportGuard::~TeleportGuard() { guard_flag() = was_active_; }
bool TeleportGuard::active() { return guard_flag(); }
void TeleportGuard::reset() { guard_flag() = false; }

TeleportToEgg::TeleportToEgg(World& world, std::int32_t map, std::uint16_t egg) : world_(world), map_(map), egg_(egg) {}

// Runs once: the move happens on the first slot, then the process ends with code 0.
void TeleportToEgg::run() {
    teleport();
    terminate(0);
}

void TeleportToEgg::teleport() {
    const Item* avatar = world_.find_item(item_id::player);
    // While a guard holds, teleports are skipped without a message.
    if (TeleportGuard::active() || !avatar) return;
    const WorldPosition from{avatar->x, avatar->y, avatar->z};
    const std::int32_t from_map = avatar->map;
    const bool map_changed = map_ != world_.map;
    // The avatar is first moved to the origin of the target map, so the egg lookup below runs
    // against that map.
    if (map_changed) world_.teleport_item(item_id::player, 0, 0, 0, map_);
    const Item* egg = world_.find_item(world_.find_egg(egg_));
    if (!egg) {
        // The avatar is put back only after a map change; on the same map it has not moved yet.
        if (map_changed) go_back(from, from_map);
        std::fprintf(stderr, "No destination for this egg! (map %d, egg %u)\n", map_, unsigned{egg_});
        return;
    }
    world_.teleport_item(item_id::player, egg->x, egg->y, egg->z, map_);
    // Looks the avatar up again after the move and drops it if nothing balanced is under it.
    if (const Item* arrived = world_.find_item(item_id::player); arrived && !supported(world_, *arrived))
        fall_if_unsupported(*kernel, world_, item_id::player);
    // Only arrival at egg 30 raises the autosave hook.
    if (egg_ == map_entry_egg) raise(world_.hooks.arm_autosave);
}

void TeleportToEgg::go_back(WorldPosition from, std::int32_t from_map) {
    // The guard stops any teleport or busy hold that this move back might start.
    const TeleportGuard guard;
    world_.teleport_item(item_id::player, from.x, from.y, from.z, from_map);
}

BusyUntilTeleported::BusyUntilTeleported(World& world) : world_(world), busy_before_(world.player_busy) {
    world_.player_busy = 1;
}

// Because start_teleport makes this process wait for the teleport, this slot, and the restore in
// on_terminate, come after the move.
void BusyUntilTeleported::run() { terminate(0); }

void BusyUntilTeleported::on_terminate() {
    // player_busy is cleared only when it was 0 before, so an outer hold stays in place.
    if (busy_before_ == 0) world_.player_busy = 0;
}

SwitchMap::SwitchMap(World& world, std::int32_t map) : world_(world), map_(map) {}

// Ends every process, this one too: the kernel deletes it only after this slot, so going on is safe.
void SwitchMap::run() {
    // terminate_all comes before start_teleport, so the new teleport and busy processes are not
    // ended with the rest.
    world_.palette_override = 1;
    kernel->terminate_all();
    stop_aiming(*kernel, world_);
    raise(world_.hooks.stop_auto_fire);
    world_.reticle_target = 0;
    world_.reticle_slot = -1;
    world_.reticle_sprite_pid = 0;
    // These values put the reticle back to its idle state: no target, no slot, no sprite.
    world_.reticle_direction = 16;
    world_.busy_holds = 0;
    stop_all_sounds(world_);
    start_teleport(*kernel, world_, map_, map_entry_egg, true);
}

std::uint16_t start_teleport(Kernel& kernel, World& world, std::int32_t map, std::uint16_t egg, bool hold_busy) {
    // The avatar's running animations are killed first so none of them moves it after the
    // teleport.
    kernel.kill_processes(item_id::player, process_type::actor_anim, 1);
    const std::uint16_t teleport = kernel.add_process(std::make_unique<TeleportToEgg>(world, map, egg));
    // No busy hold while the guard is set, as the header states.
    if (hold_busy && !TeleportGuard::active()) {
        const std::uint16_t busy = kernel.add_process(std::make_unique<BusyUntilTeleported>(world));
        // With this wait, BusyUntilTeleported runs only after the TeleportToEgg ends.
        if (Process* process = kernel.get_process(busy)) process->wait_for(teleport, false);
    }
    return teleport;
}

std::uint16_t teleport_to_egg(Kernel& kernel, World& world, std::int32_t map, std::uint16_t egg, bool hold_busy,
                              bool stop_sounds) {
    const std::uint16_t teleport = start_teleport(kernel, world, map, egg, hold_busy);
    // Sounds are stopped after both processes are queued; the pid returned is still the
    // teleport's.
    if (stop_sounds) stop_all_sounds(world);
    return teleport;
}

std::uint16_t start_switch_map(Kernel& kernel, World& world, std::int32_t map) {
    return kernel.add_process(std::make_unique<SwitchMap>(world, map));
}

}  // namespace halvrost
