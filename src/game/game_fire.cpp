// Weapon fire feedback: a fire frame becomes the shot, the automatic fire of the player's
// continuous weapon, a casing, the controller rumble and the fire sound.
#include <memory>

#include "game/game.h"
#include "game/rumble.h"
#include "gamedata/weapon_tables.h"
#include "world/combat/fire_weapon.h"
#include "world/kernel/kernel.h"
#include "world/npc_record.h"
#include "world/world.h"

namespace halvrost {

namespace {

// The action of a thrown item: it fires the item of the selected-item slot.
constexpr std::uint16_t throw_action = 13;
// The shot kind of a weapon that fires on while the trigger is held.
constexpr std::int32_t continuous_shot_kind = 6;
constexpr std::uint16_t player = 1;
// Fire points come in animation units; the world's x and y are 16 times finer, z 8 times.
constexpr std::int32_t xy_scale = 16;
constexpr std::int32_t z_scale = 8;

bool has_record(std::uint16_t npc) { return npc != 0 && npc < npc_record_count; }

bool valid_slot(std::uint16_t slot) { return slot >= 1 && slot <= 29; }

// The item that fires: a thrown item during the throw action, else the active weapon.
std::uint16_t firing_item(const World& world, std::uint16_t npc) {
    if (has_record(npc) && world.npc_u16(npc, npc_field::action) == throw_action) {
        const std::uint16_t slot = world.npc_u16(npc, npc_field::item_slot);
        if (valid_slot(slot)) {
            if (const std::uint16_t item = world.npc_slot_item(npc, slot)) return item;
        }
    }
    return world.npc_active_item(npc);
}

// The shape whose rumble row applies: the firing item's when the weapon table lists it, else the
// NPC's active weapon's (0 without one).
std::uint16_t rumble_shape(const World& world, std::uint16_t npc, std::uint16_t shape) {
    if (find_weapon(shape).shape == shape) return shape;
    if (!has_record(npc)) return 0;
    const std::uint16_t slot = world.npc_u16(npc, npc_field::active_slot);
    const Item* weapon = valid_slot(slot) ? world.find_item(world.npc_slot_item(npc, slot)) : nullptr;
    return weapon ? weapon->shape : 0;
}

}  // namespace

void Game::fire_frame(std::uint16_t npc, std::int32_t x, std::int32_t y, std::int32_t z) {
    World& world = *world_;
    const Item* item = world.find_item(firing_item(world, npc));
    if (!item) return;
    const WeaponInfo& weapon = find_weapon(item->shape);
    const std::int32_t kind = weapon.shot_kind;
    const std::uint16_t shaking = rumble_shape(world, npc, item->shape);

    if (npc == player && kind == continuous_shot_kind) {
        if (world.auto_firer != 0) {
            if (!world.fire_wanted) stop_auto_fire(*kernel_, world);
            // Only the AutoFirer's own frames fire while it runs.
            if (!world.auto_firing) return;
        } else if (world.fire_wanted) {
            world.auto_firer = kernel_->add_process(std::make_unique<AutoFirer>(
                world, anim_dat_,
                [this](std::uint16_t n, std::int32_t fx, std::int32_t fy, std::int32_t fz) { fire_frame(n, fx, fy, fz); }));
        }
    }

    const std::int32_t direction = has_record(npc) ? world.npc_direction(npc) : 0;
    const WorldPosition muzzle{x * xy_scale, y * xy_scale, z * z_scale};
    fire_weapon(*kernel_, world, anim_dat_,
                {.shooter = npc, .offset = muzzle, .direction = direction, .shot_kind = kind, .auto_aim = true});
    if (settings_.casings)
        casings_.eject(world, npc,
                       {.muzzle = muzzle, .direction = static_cast<std::uint8_t>(direction), .kind = casing_kind(kind),
                        .tick = kernel_->tick()});
    if (npc == world.controlled_npc) {
        if (const auto pulse = weapon_rumble(shaking)) rumble(pulse->low, pulse->high, pulse->milliseconds, false);
    }
    if (weapon.fire_sound != 0) play_sound(weapon.fire_sound, npc);
}

void Game::rumble(std::uint16_t low, std::uint16_t high, std::uint32_t milliseconds, bool forced) {
    if (!rumble_ || !(settings_.vibration || forced)) return;
    const RumblePulse pulse = scale_rumble({low, high, milliseconds}, settings_.vibrationintensity);
    rumble_(pulse.low, pulse.high, pulse.milliseconds);
}

void Game::rumble_test() {
    if (!rumble_) return;
    const RumblePulse pulse = test_rumble(settings_.vibrationintensity);
    rumble_(pulse.low, pulse.high, pulse.milliseconds);
}

}  // namespace halvrost
