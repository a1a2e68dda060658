/*
 * Turns the player's key events into weapon use. key_event offers each event to the movement
 * control first; a consumed event or a release can only call fire(false), while other presses
 * reach the stance key, the keypad shortcuts and fire_key. fire() arms the trigger on one call and
 * acts on a later one, choosing between reload_or_click, pump and shoot, each of which starts a
 * cool-down measured in kernel ticks. run_timed, driven by the process's own timer, ends a due
 * cool-down and fires the rest of a burst with in_timed_ set, which changes how fire() gates,
 * counts down and rearms.
 */
#include "world/player/combat_control.h"

#include "gamedata/weapon_tables.h"
#include "world/anim/action_numbers.h"
#include "world/anim/start_actor_anim.h"
#include "world/kernel/kernel.h"
#include "world/kernel/process_types.h"
#include "world/npc/activities.h"
#include "world/player/auto_firer.h"
#include "world/player/avatar_stance.h"
#include "world/player/inventory_cycling.h"
#include "world/player/key_input.h"
#include "world/player/movement_control.h"
#include "world/player/player_key.h"
#include "world/player/weapon_rounds.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::uint8_t scan_space = 0x39, scan_pad0 = 0x52, scan_tab = 0x0F, scan_j = 0x24;
constexpr std::uint8_t scan_pad_star = 0x37, scan_pad_minus = 0x4A, scan_pad_plus = 0x4E, scan_pad_point = 0x53;
constexpr std::uint32_t item_search_code = 115;  // the player key that starts the item search
constexpr std::uint32_t use_code = 117;          // the player key that uses the selected item
// On this map the fire keys never shoot: both the release path in key_event and fire_key check it.
constexpr std::int32_t walk_only_map = 40;
constexpr std::uint16_t pump_weapon_shape = 818;
constexpr std::uint16_t reload_action = 10;
constexpr std::uint16_t crouched_fire_action = 42;
constexpr std::int32_t empty_click_sound = 42;
constexpr std::uint32_t any_queue = 10000;

// The extended check keeps Insert, which uses the same scan code as keypad 0 in the E0 bank, from
// firing.
bool is_fire_key(const GameKeyEvent& event) {
    return event.extended == 0 && (event.scan == scan_space || event.scan == scan_pad0);
}

bool on_walk_only_map(const World& world, std::uint16_t npc) {
    const Item* item = world.find_item(npc);
    return item && item->map == walk_only_map;
}

}  // namespace

CombatControl::CombatControl(World& world, const AnimDat& anim, const KeyInput& keys, MovementControl& movement)
    : world_(world), anim_(anim), keys_(keys), movement_(movement) {
    type = process_type::combat_control;
    set_frequency(rate);
}

void CombatControl::key_event(const GameKeyEvent& event) {
    const std::uint16_t npc = world_.controlled_npc;
    // Nothing is done without a kernel or an existing controlled NPC, or while that NPC is dead;
    // the avatar is also locked out while player_busy is set.
    if (!kernel || !world_.find_item(npc) || world_.npc_dead(npc)) return;
    if (npc == item_id::player && world_.player_busy) return;
    // The cool-down swallows fire presses.
    if (firing_ && event.down && is_fire_key(event)) return;
    // Every release ends here, including ones the movement control did not take. Releasing a fire
    // key calls fire(false), which shoots a tap whose trigger is armed and that has not fired
    // since its press.
    if (movement_.key_event(event) || !event.down) {
        if (!on_walk_only_map(world_, npc) && is_fire_key(event)) fire(false);
        return;
    }
    // Tab and J switch the stance on auto-repeats too, since this runs before the repeat check.
    if (event.scan == scan_tab || event.scan == scan_j) {
        toggle_avatar_stance(*kernel, world_, anim_);
        return;
    }
    // Shortcuts act once per press, while fire_key also runs on every repeat, so a held fire key
    // keeps calling fire(true).
    if (event.repeat == 1) shortcut_key(event, npc);
    if (is_fire_key(event)) fire_key(event, npc);
}

void CombatControl::shortcut_key(const GameKeyEvent& event, std::uint16_t npc) {
    if (event.extended != 0) return;
    const bool avatar = npc == item_id::player;
    switch (event.scan) {
    case scan_pad_star: select_next_weapon(*kernel, world_, anim_); break;
    case scan_pad_minus: select_next_item(world_); break;
    case scan_pad_plus:
        if (avatar) player_key(*kernel, world_, anim_, item_search_code);
        break;
    case scan_pad_point:
        if (avatar) player_key(*kernel, world_, anim_, use_code);
        break;
    default: break;
    }
}

void CombatControl::fire_key(const GameKeyEvent& event, std::uint16_t npc) {
    if (on_walk_only_map(world_, npc)) return;
    // A fresh press clears fired_since_press_ so its release may fire; repeats keep the flag.
    if (event.repeat == 1) fired_since_press_ = false;
    // A combat action in progress means fire; otherwise the press only starts readying the weapon.
    if (kernel->is_animating(npc)) return;
    if (world_.npc_combat_action(npc))
        fire(true);
    else
        start(npc, action::ready_weapon);
}

bool CombatControl::fire(bool wanted) {
    world_.fire_wanted = wanted ? 1 : 0;
    const std::uint16_t npc = world_.controlled_npc;
    // During a burst only the timer's calls get through; fire_wanted has still been updated.
    if (!kernel || (burst_left_ != 0 && !in_timed_)) return false;
    if (wanted && kernel->is_animating(npc)) return false;
    const std::uint16_t weapon = world_.npc_active_item(npc);
    bool shot = false;
    // On a release the trigger must also not have fired since the press, so a key held through
    // repeat shots fires nothing more when let go. Only the avatar is checked for an empty weapon.
    if (fire_ready_ && (wanted || !fired_since_press_) && world_.find_item(weapon)) {
        if (npc == item_id::player && weapon_rounds(world_, npc) == 0)
            reload_or_click(npc, weapon);
        else if (!pump(npc, weapon))
            shot = shoot(npc, weapon);
    }
    // Outside a burst the trigger is rearmed: from the timer by whether Space or keypad 0 is still
    // held, from a key call by `wanted`, so a release disarms it.
    if (burst_left_ == 0) {
        if (in_timed_) {
            auto_burst_ = false;
            fire_ready_ = keys_.is_down(scan_space, 0) != 0 || keys_.is_down(scan_pad0, 0) != 0;
        } else {
            fire_ready_ = wanted;
        }
    }
    return shot;
}

bool CombatControl::reload_or_click(std::uint16_t npc, std::uint16_t weapon) {
    // The trigger is always disarmed here, so a new press is needed after a reload or a click. A
    // weapon without an ammunition shape, or no clip of it in the inventory, gives only the click
    // and its cool-down.
    fire_ready_ = false;
    const std::uint16_t weapon_shape = world_.find_item(weapon)->shape;
    const std::uint16_t ammo_shape = weapon_ammo_shape(weapon_shape);
    const std::uint16_t clip = ammo_shape != 0 ? find_inventory_shape(world_, ammo_shape) : 0;
    if (clip == 0) {
        play_at_npc(empty_click_sound, npc);
        start_cooldown(empty_click_frames);
        return false;
    }
    firing_ = in_timed_ = auto_burst_ = false;
    burst_left_ = 0;
    // After a reload the pump weapon counts as pumped, so the next fire() goes straight to shoot.
    if (weapon_shape == pump_weapon_shape) pump_done_ = true;
    if (weapon_rounds(world_, npc) != 0) return false;
    // The weapon's quality becomes a full clip, and the clip item's count drops: 3 becomes 2,
    // while 1 destroys the item.
    world_.find_item(weapon)->quality = weapon_clip_size(weapon_shape);
    // A magazine saved with no count left counts as the last one rather than wrapping round.
    if (Item* magazine = world_.find_item(clip); magazine->quality > 1)
        --magazine->quality;
    else
        world_.destroy_item(clip);
    play_at_npc(find_weapon(weapon_shape).reload_sound, npc);
    // A crouched NPC reloads without the reload animation; the cool-down applies either way.
    if (!world_.npc_crouched(npc)) start(npc, reload_action, anim_start_flag::kill_running);
    start_cooldown(reload_frames);
    return false;
}

bool CombatControl::pump(std::uint16_t npc, std::uint16_t weapon) {
    const Item* item = world_.find_item(weapon);
    // The pump step is taken only by the standing avatar with the pump weapon, once after each
    // shot, because shoot clears pump_done_ and this sets it. A true return makes fire() skip
    // shoot, so its result stays false.
    if (npc != item_id::player || world_.npc_crouched(npc) || item->shape != pump_weapon_shape || pump_done_)
        return false;
    play_at_npc(find_weapon(item->shape).reload_sound, npc);
    start(npc, reload_action, anim_start_flag::kill_running);
    pump_done_ = true;
    return true;
}

bool CombatControl::shoot(std::uint16_t npc, std::uint16_t weapon) {
    const std::uint16_t weapon_shape = world_.find_item(weapon)->shape;
    const WeaponInfo& info = find_weapon(weapon_shape);
    if (weapon_shape == pump_weapon_shape) pump_done_ = false;
    fired_since_press_ = true;
    const std::uint16_t fire_action = world_.npc_crouched(npc) ? crouched_fire_action : action::fire;
    // When the fire animation does not start, no round, energy, alarm or cool-down is spent,
    // though fired_since_press_ is already set.
    if (start(npc, fire_action) == 0) return false;
    // The shot's animation may have run scripts: look the weapon up again.
    if (npc == item_id::player) {
        if (weapon_ammo_shape(weapon_shape) != 0) {
            if (Item* item = world_.find_item(weapon); item && item->quality > 0) --item->quality;
        } else {
            const std::uint16_t energy = world_.npc_u16(npc, npc_field::energy);
            // Energy weapons floor at 0: 30 energy and a cost of 45 leave 0.
            world_.set_npc_u16(npc, npc_field::energy, energy > info.energy ? energy - info.energy : 0);
        }
    }
    const std::uint32_t now = kernel->tick();
    // Alerts come at most once per alarm_interval ticks: a shot at tick 1000 alerts, one at 1200
    // does not, and one at 1240 does.
    if (!alarm_raised_ || now >= alarm_time_ + alarm_interval) {
        alarm_raised_ = true;
        alarm_time_ = now;
        alert_npcs_in_view(*kernel, world_, anim_);
    }
    start_cooldown(info.fire_delay);
    if (in_timed_) {
        if (burst_left_ > 0) --burst_left_;
    } else if (info.burst >= 2) {
        auto_burst_ = true;
        burst_left_ = info.burst - 1;
    }
    return true;
}

void CombatControl::start_cooldown(std::uint32_t frames) {
    // Setting firing_ makes key_event swallow fire presses until run_timed clears it.
    firing_ = cooling_ = true;
    cooldown_until_ = kernel->tick() + frames;
}

void CombatControl::play_at_npc(std::int32_t sound, std::uint16_t npc) const {
    if (sound != 0 && world_.audio) world_.audio->sound_sources().play_or_restart(world_, sound, npc);
}

std::uint16_t CombatControl::start(std::uint16_t npc, std::uint16_t act, std::uint8_t flags) const {
    return start_actor_anim(*kernel, world_, anim_,
                            {.item = npc, .action = act, .direction = 16, .queue_cap = any_queue, .flags = flags});
}

void CombatControl::run_timed(std::uint32_t, std::uint32_t, std::uint32_t) {
    // Each burst shot waits for the fire delay of the shot before it, because shoot starts a
    // cool-down that returns here early until it is due.
    if (cooling_) {
        if (kernel->tick() < cooldown_until_) return;
        cooling_ = firing_ = false;
    }
    if (!auto_burst_) return;
    in_timed_ = true;
    const std::uint16_t npc = world_.controlled_npc;
    // in_timed_ is true only around this call, which is how fire() tells timer calls from key
    // calls.
    if (world_.find_item(npc) && !world_.npc_dead(npc)) fire(true);
    in_timed_ = false;
}

void CombatControl::stop_firing() {
    fire_ready_ = firing_ = in_timed_ = auto_burst_ = false;
    burst_left_ = 0;
    if (kernel) stop_auto_fire(*kernel, world_);
}

}  // namespace halvrost
