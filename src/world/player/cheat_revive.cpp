// The revive key: back to life when dead, otherwise immortality (with Ctrl) and all weapons.

#include <cstdint>
#include <string>

#include "gamedata/npc_types.h"
#include "world/kernel/kernel.h"
#include "world/kernel/process_types.h"
#include "world/player/cheats.h"
#include "world/player/key_modifiers.h"
#include "world/world.h"

namespace halvrost {
namespace {

// The key is recognised by scan code alone, so F10 acts whether or not Ctrl or other modifiers are
// held; they only change what happens further down.
constexpr std::uint8_t f10_scan = 0x44;
constexpr std::uint16_t avatar_shape = 1;
constexpr std::uint8_t world_level = 1;

// The avatar is looked up again after set_shape, so reactivate runs only when an avatar item still
// exists after the shape change.
void revive(World& world, const dtable::NpcTypes& types, std::uint16_t npc) {
    if (Item* avatar = world.find_item(item_id::player)) {
        world.set_shape(*avatar, avatar_shape);
        if ((avatar = world.find_item(item_id::player))) world.reactivate(*avatar);
    }
    // The dead flag is cleared even when the NPC has no body item. Hit points are restored only
    // when the body's shape matches an NPC type; otherwise they stay as they were.
    world.npcs[npc][npc_field::flags] &= static_cast<std::uint8_t>(~npc_flag::dead);
    const Item* body = world.find_item(npc);
    const int type = body ? types.find_by_shape(body->shape) : -1;
    if (type >= 0)
        world.set_npc_u16(npc, npc_field::hit_points, types.max_hit_points(static_cast<std::uint32_t>(type)));
}

}  // namespace

bool cheat_revive(Kernel& kernel, World& world, const dtable::NpcTypes& types, const GameKeyEvent& event,
                  bool edition_123) {
    // Auto-repeats and releases return false, so holding F10 never repeats a revive or an
    // immortality toggle.
    if (event.scan != f10_scan || event.down == 0 || event.repeat != 1 || !world.cheats.active) return false;
    const std::uint16_t npc = world.controlled_npc;
    // In the 1.23 edition the controlled NPC's processes survive while the player is busy.
    // Death-silence processes are killed on every accepted press.
    if (npc != 0 && (!edition_123 || world.player_busy == 0))
        kernel.kill_processes(npc, process_type::any, world_level);
    kernel.kill_processes(0, process_type::death_silence, world_level);

    // A revive returns at once, so a dead NPC never gets the immortality toggle or the weapons on
    // the same press.
    if (is_npc_id(npc) && world.npc_dead(npc)) {
        revive(world, types, npc);
        return true;
    }
    if ((event.modifiers & key_mod::ctrl) && is_npc_id(npc)) {
        std::uint8_t& flags = world.npcs[npc][npc_field::flags];
        flags ^= npc_flag::immortal;
        if (world.hooks.message)
            world.hooks.message((flags & npc_flag::immortal) ? "Immortality enabled." : "Immortality disabled.");
    }
    // Only the avatar gets weapons; the modifier word goes to give_all, which picks the weapon
    // list.
    if (npc == item_id::player) give_all(world, event.modifiers);
    return true;
}

}  // namespace halvrost
