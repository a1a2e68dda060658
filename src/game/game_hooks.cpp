// The World's hooks that the Game fills (every slot but the script hooks the item intrinsics set),
// and the pick function of the mouse control.
#include "game/game.h"
#include "game/rumble.h"
#include "render/build_draw_list.h"
#include "render/draw_items.h"
#include "world/anim/start_actor_anim.h"
#include "world/explosions.h"
#include "world/effects/eggs.h"
#include "world/inventory/npc_spawn.h"
#include "world/kernel/kernel.h"
#include "world/npc_combat.h"
#include "world/physics/gravity.h"
#include "world/player/reticle.h"
#include "world/world.h"

namespace halvrost {

namespace {

// The player's reaction to a hard landing: a stagger, then standing (or the combat stance).
constexpr std::uint16_t stagger_action = 59;
// After the stagger the NPC gets one of these, chosen by whether it is in combat at the moment of
// the hit.
constexpr std::uint16_t stand_action = 0;
constexpr std::uint16_t combat_stand_action = 4;
constexpr std::int32_t sound_hard_landing = 143;
constexpr std::int32_t no_direction = 16;
// The queue cap of the stagger, against a cap of 1 for the stand animation that follows it.
constexpr std::uint32_t queue_any = 10000;

// Kernel frames between the request and an autosave.
constexpr std::uint32_t autosave_delay = 60;

}  // namespace

// Each hook captures this, so the Game must outlive every call the World makes through them.
void Game::install_hooks(WorldHooks& hooks) {
    // The fifth argument is dropped.
    hooks.fire_frame = [this](std::uint16_t npc, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t) {
        fire_frame(npc, x, y, z);
    };
    // Does nothing when vibration is off or no rumble function is set; there is no forced path as
    // in Game::rumble. The level is turned into a pulse scaled by the intensity setting.
    hooks.rumble = [this](std::int32_t level) {
        if (settings_.vibration && rumble_) {
            const RumblePulse pulse = level_rumble(level, settings_.vibrationintensity);
            rumble_(pulse.low, pulse.high, pulse.milliseconds);
        }
    };
    hooks.rumble_for = [this](std::int32_t amount) {
        if (settings_.vibration && rumble_) {
            const RumblePulse pulse = damage_rumble(amount, settings_.vibrationintensity);
            rumble_(pulse.low, pulse.high, pulse.milliseconds);
        }
    };
    hooks.restore_npc_activity = [this](std::uint16_t npc) {
        // The controlled NPC is skipped, so its activity stays under the player's input.
        if (npc != world_->controlled_npc) restore_npc_activity(*kernel_, *world_, anim_dat_, npc);
    };
    hooks.hatch_npc_egg = [this](std::uint16_t egg) { hatch_npc_egg(*kernel_, *world_, anim_dat_, npc_types_, egg); };
    hooks.start_egg_hatcher = [this](std::uint16_t egg) {
        start_egg_hatcher(*kernel_, *world_, egg, just_arrived_ != 0);
    };
    hooks.npc_hit_reaction = [this](std::uint16_t npc) {
        // The stagger runs with kill_running, then the stand animation is started after it. The
        // stance is decided when the hit happens, not when the stagger ends.
        start_actor_anim(*kernel_, *world_, anim_dat_,
                         {.item = npc, .action = stagger_action, .direction = no_direction, .queue_cap = queue_any,
                          .flags = anim_start_flag::kill_running});
        const std::uint16_t after = world_->npc_in_combat(npc) ? combat_stand_action : stand_action;
        start_actor_anim(*kernel_, *world_, anim_dat_,
                         {.item = npc, .action = after, .direction = no_direction, .queue_cap = 1});
        play_sound(sound_hard_landing, npc);
    };
    hooks.drop_item = [this](std::uint16_t item) { drop_item(*kernel_, *world_, item); };
    hooks.message = [this](const std::string& text) { show_message(text); };
    hooks.aim_at_item = [this](std::uint16_t item, std::int32_t x, std::int32_t y, std::int32_t z) {
        aim_at_item(*kernel_, *world_, anim_dat_, item, x, y, z);
    };
    hooks.update_reticle = [this](std::uint16_t) { update_reticle_target(*kernel_, *world_, anim_dat_); };
    // Stops the combat control's firing first, when there is one, then the auto-fire process.
    hooks.stop_auto_fire = [this] {
        if (CombatControl* hand = combat_control()) hand->stop_firing();
        stop_auto_fire(*kernel_, *world_);
    };
    hooks.hit_item = [this](std::uint16_t item, std::uint16_t hit, std::uint16_t word) {
        hit_item(*kernel_, *world_, anim_dat_, item, hit, word);
    };
    hooks.autosave = [this] { autosave(); };
    hooks.arm_autosave = [this] { arm_autosave(); };
    install_effect_hooks(hooks);
}

// Every effect hook reads its setting at call time, so toggling an effect in the options works
// without reinstalling the hooks.
void Game::install_effect_hooks(WorldHooks& hooks) {
    hooks.impact = [this](std::uint16_t item, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t weapon) {
        if (settings_.impactmarks) impact_marks_.on_hit(*world_, item, {x, y, z}, weapon);
        if (settings_.barrelleaks) barrel_leaks_.hit(*world_, item, x, y, z, weapon, kernel_->tick());
    };
    hooks.flash = [this](std::uint16_t item, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t direction,
                         std::int32_t weapon) {
        if (world_lighting_) world_lighting_->add_flash(item, x, y, z, direction, weapon, kernel_->tick());
    };
    hooks.wound = [this](const Wound& wound) {
        if (settings_.bloodmarks) impact_marks_.on_wound(*world_, wound, settings_.goremode);
    };
    hooks.damage_scale = [this](std::uint16_t item, std::int32_t damage, std::int32_t weapon) {
        const Item* found = world_->find_item(item);
        // Damage passes through unchanged when barrel leaks are off or the item is not found.
        if (!settings_.barrelleaks || !found) return damage;
        return barrel_damage_scale(found->shape, damage, weapon);
    };
    hooks.item_hit = [this](const ItemHit& hit) {
        if (settings_.glassdebris) glass_debris_.on_hit(*world_, hit, kernel_->tick());
    };
    hooks.note_barrel = [this](std::uint16_t item) {
        if (settings_.barrelleaks) barrel_leaks_.note_barrel(*world_, item, kernel_->tick());
    };
}

void Game::arm_autosave() {
    if (!settings_.autosave) return;
    autosave_armed_ = 1;
    // An autosave armed at tick 1000 is due at 1060. Arming again before then moves the due tick
    // later.
    autosave_due_ = kernel_->tick() + autosave_delay;
}

void Game::play_sound(std::int32_t sound, std::uint16_t item) {
    if (audio_) audio_->sound_sources().play_or_restart(*world_, sound, item);
}

std::pair<std::int32_t, std::int32_t> Game::view_origin() const {
    return {layer_x_ + world_->view_x, layer_y_ + world_->view_y};
}

std::uint16_t Game::pick_item(std::int32_t x, std::int32_t y) {
    const World& world = *world_;
    const ViewOrigin origin{world.view_x, world.view_y};
    const std::vector<DrawItem> list =
        build_draw_list(world, shape_cache_, origin, world.view_max_x + 1, world.view_max_y + 1, nullptr, nullptr);
    const std::vector<std::uint64_t> hits = pick_draw_items(list, x + layer_x_, y + layer_y_);
    if (hits.empty()) return 0;
    // Of all hits, the last in draw-list order is taken. The result is 0 when nothing is hit or
    // that entry has no item.
    const Item* item = list[hits.back()].item;
    return item ? item->id : 0;
}

}  // namespace halvrost
