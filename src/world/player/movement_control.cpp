/*
 * Turns a movement key event into an animation of the controlled NPC. key_event takes a Mover
 * snapshot of the NPC and of the key's modifiers, then hands the event to a KeyEvent handler. A
 * release starts a stop action unless a movement key is still held. A press is decoded by
 * decode_move_key, and Press's rules choose an action, a target direction and an optional
 * follow-up, ruled by the walk-only map, Alt, Ctrl or no modifier. An idle NPC has the choice
 * started; while it animates, only a front roll or a turn of the playing animation can take
 * effect.
 */
#include "world/player/movement_control.h"

#include <optional>

#include "gamedata/anim_dat.h"
#include "world/aiming.h"
#include "world/anim/action_numbers.h"
#include "world/anim/actor_anim_process.h"
#include "world/anim/actor_record.h"
#include "world/anim/direction_steps.h"
#include "world/anim/start_actor_anim.h"
#include "world/kernel/kernel.h"
#include "world/kernel/process_types.h"
#include "world/player/aim_control.h"
#include "world/player/aim_geometry.h"
#include "world/player/key_input.h"
#include "world/player/key_modifiers.h"
#include "world/player/movement_keys.h"
#include "world/world.h"

namespace halvrost {

namespace {

// The queue cap of every start in this file except the front roll's, which uses 0.
constexpr std::uint32_t any_queue = 10000;
// Items on this map get only walk_only_rule.
constexpr std::int32_t walk_only_map = 40;
constexpr std::uint16_t stop_after_run = 39;
constexpr std::uint16_t run_with_weapon = 48;
constexpr std::uint16_t crouched_side_step = 52;
constexpr std::uint16_t dash = 34;
constexpr std::uint16_t map_run = 38;
constexpr std::uint16_t alt_bits = key_mod::left_alt | key_mod::right_alt;
constexpr std::uint16_t ctrl_bits = key_mod::left_ctrl | key_mod::right_ctrl;

// Movement keys whose being held keeps a release from stopping the NPC: (scan, extended).
struct HeldKey {
    std::uint8_t scan, extended;
};
// The arrow scans 0x48, 0x50, 0x4B and 0x4D (the mouse control's made-up keys) in both banks, plus
// five more extended keys.
constexpr HeldKey always_held[] = {{0x48, 1}, {0x50, 1}, {0x4B, 1}, {0x4D, 1}, {0x47, 1}, {0x49, 1}, {0x4F, 1},
                                   {0x51, 1}, {0x35, 1}, {0x48, 0}, {0x50, 0}, {0x4B, 0}, {0x4D, 0}};
// These non-extended keys count only when directional_move is set.
constexpr HeldKey diagonals[] = {{0x47, 0}, {0x49, 0}, {0x4F, 0}, {0x51, 0}};

// Actions that a key in another direction turns while they play.
bool turnable(std::uint16_t a) {
    return action::one_of(a, {1, 2, 3, 4, 7, 8, 10, 12, 13, 15, 25, 34, 35, 36, 37, 38, 39, 42, 43, 44, 45, 46, 47,
                              48, 49, 50, 54});
}

// What the rules chose for a press.
struct Choice {
    std::uint16_t act = action::none;
    std::int32_t target = 0;
    std::uint16_t follow = action::none;
    bool reaim = false;  // aiming stops and waits for the new animation
};

// The controlled NPC as the rules see it.
struct Mover {
    std::uint16_t npc = 0;
    std::uint16_t cur = 0;
    std::uint32_t dir = 0;
    bool crouched = false;
    // Stays standing unless the NPC is crouched.
    Posture posture = Posture::standing;
    // The action kept while a move goes on: run_with_weapon when an item is active, else
    // ready_stance.
    std::uint16_t run = action::ready_stance;
    // True when Shift and Caps Lock agree, both on or both off; either one alone makes the NPC
    // run.
    bool walking = false;
    bool front_roll = false;
    bool walk_only = false;

    std::uint16_t t(std::uint32_t role) const { return posture_action(role, posture); }
    bool with_steps() const { return posture == Posture::crouched_steps; }
};

// (dir - target) mod 16 taken in 1..16.
std::int32_t turn_distance(std::uint32_t dir, std::int32_t target) {
    // For example, dir 2 and target 5 give -3, which wraps to 13; a dir equal to the target gives
    // 16, not 0.
    const auto c = static_cast<std::int32_t>(wrap_direction(std::int64_t{dir} - target));
    return c == 0 ? 16 : c;
}

// The side step or roll toward a direction key: the quarter turn the shorter way round.
void side_step(Choice& choice, std::uint32_t dir, std::uint16_t left_act, std::uint16_t right_act) {
    const std::int32_t c = turn_distance(dir, choice.target);
    // Takes the side with the shorter remaining turn. dir 2 and target 5 give c 13, and 3 < 13, so
    // the step goes left and the target becomes 1; a tie at 8 goes right.
    const bool left = 16 - c < c;
    choice.act = left ? left_act : right_act;
    choice.target = static_cast<std::int32_t>(wrap_direction(choice.target + (left ? -4 : 4)));
}

class Press {
public:
    Press(Kernel& kernel, World& world, const AnimDat& anim, const GameKeyEvent& event, const Mover& mover,
          const DecodedMoveKey& key)
        : kernel_(kernel), world_(world), anim_(anim), event_(event), m_(mover), key_(key) {
        // The rules that ignore the key's direction replace this target with the NPC's own
        // direction.
        choice_.target = key.target;
    }

    Choice choose() {
        const std::uint16_t mods = event_.modifiers;
        // The walk-only map wins over any modifier, and Alt wins over Ctrl.
        if (m_.walk_only)
            walk_only_rule();
        else if (mods & alt_bits)
            alt_rule();
        else if (mods & ctrl_bits)
            ctrl_rule();
        else
            plain_rule();
        return choice_;
    }

private:
    bool num_lock() const { return (event_.modifiers & key_mod::num_lock) != 0; }
    bool first_press() const { return event_.repeat == 1; }
    bool slash() const { return key_.key == MoveKey::pad_slash; }
    bool plain_cur() const { return action::is_plain(m_.cur); }
    std::int32_t dir() const { return static_cast<std::int32_t>(m_.dir); }

    void walk_only_rule() {
        // A move under way keeps walking or running; a still NPC moves only when the key points
        // its way, and stands otherwise.
        if (is_moving_action(m_.cur))
            choice_.act = m_.walking ? action::walk : m_.run;
        else if (choice_.target == dir())
            choice_.act = m_.walking ? action::walk : map_run;
        else
            choice_.act = action::stand;
    }

    void alt_rule() {
        // Direction keys without Num Lock side-step; the keypad slash chooses nothing.
        if (key_.direction_key && !num_lock()) {
            if (slash()) return;
            if (m_.with_steps())
                choice_.act = crouched_side_step;
            else
                side_step(choice_, m_.dir, 29, 28);
            return;
        }
        // The other keys act in the NPC's own direction; 0x4C acts on the first press only, never
        // on repeats.
        choice_.target = dir();
        switch (event_.scan) {
        case 0x48: choice_.act = m_.t(15); break;
        case 0x4B: choice_.act = m_.t(12); break;
        case 0x4C:
            if (first_press()) choice_.act = m_.t(11);
            break;
        case 0x4D: choice_.act = m_.t(14); break;
        case 0x50: choice_.act = m_.t(13); break;
        default: break;
        }
    }

    void ctrl_rule() {
        if (key_.direction_key && !num_lock()) {
            if (slash()) return;
            if (m_.front_roll)
                choice_.act = action::front_roll;
            else
                side_step(choice_, m_.dir, 24, 23);
            return;
        }
        choice_.target = dir();
        const bool avatar = m_.npc == item_id::player;
        switch (event_.scan) {
        case 0x48:
            // A front roll, when enabled, comes first. A crouched NPC gets 41. In a plain action
            // only the avatar gets knocked_down. Otherwise the weapon is unreadied first, with
            // knocked_down following for the avatar.
            if (m_.front_roll) {
                choice_.act = action::front_roll;
            } else if (m_.crouched) {
                choice_.act = 41;
            } else if (plain_cur()) {
                if (avatar) choice_.act = action::knocked_down;
            } else {
                choice_.act = action::unready_weapon;
                if (avatar) choice_.follow = action::knocked_down;
            }
            break;
        case 0x4B: choice_.act = m_.t(2); break;
        case 0x4D: choice_.act = m_.t(1); break;
        case 0x4C:
        case 0x50:
            // Both 0x4C and 0x50 give role 10, on the first press only.
            if (first_press()) choice_.act = m_.t(10);
            break;
        default: break;
        }
    }

    void plain_rule() {
        if (key_.key == MoveKey::pad5) {
            if (first_press()) choice_.act = m_.t(3);
        } else if (is_moving_action(m_.cur)) {
            choice_.act = !m_.walking || slash() ? m_.run : action::walk;
        } else if (key_.grey_key) {
            choice_.act = grey_action();
        } else if (key_.key == MoveKey::down) {
            choice_.act = 2;
        } else if (num_lock() && key_.direction_key) {
            num_lock_action();
        } else if (choice_.target == dir()) {
            // A key in the facing direction gives 36 on the slash, else walk or dash by the Shift
            // and Caps Lock state.
            choice_.act = slash() ? 36 : (m_.walking ? action::walk : dash);
        } else {
            turn_action();
        }
    }

    std::uint16_t grey_action() const {
        // With crouched steps, four of the grey-key cases have their own actions; page up and
        // insert always use posture roles.
        const bool steps = m_.with_steps();
        switch (key_.key) {
        case MoveKey::home: return steps ? 52 : m_.t(4);
        case MoveKey::page_up: return m_.t(5);
        case MoveKey::end: return steps ? 51 : m_.t(6);
        case MoveKey::page_down: return steps ? 27 : m_.t(7);
        case MoveKey::insert: return m_.t(8);
        default: return steps ? 53 : m_.t(9);
        }
    }

    void num_lock_action() {
        switch (key_.key) {
        case MoveKey::pad_slash: choice_.act = 36; break;
        case MoveKey::pad7: choice_.act = m_.t(12); break;
        case MoveKey::pad8: choice_.act = m_.walking ? action::walk : dash; break;
        case MoveKey::pad9: choice_.act = m_.t(16); break;
        case MoveKey::pad1: choice_.act = m_.t(2); break;
        case MoveKey::pad2: choice_.act = 2; break;
        case MoveKey::pad3: choice_.act = m_.t(1); break;
        default:
            // Other Num Lock keypad keys stand in a plain action and turn the aim otherwise.
            if (plain_cur())
                choice_.act = action::stand;
            else
                aim_turn();
            break;
        }
    }

    void turn_action() {
        // In a plain action a turn key only makes the NPC stand, and only when no animation plays.
        if (plain_cur()) {
            if (!kernel_.is_animating(m_.npc)) choice_.act = action::stand;
        } else if (key_.key == MoveKey::left || key_.key == MoveKey::right) {
            aim_turn();
        } else if (key_.direction_key && m_.cur != action::ready_weapon && m_.cur != action::small_ready_weapon) {
            choice_.act = action::combat_stance;
            choice_.reaim = true;
        }
    }

    void aim_turn() { aim_turn_key(kernel_, world_, anim_, event_.scan, m_.walking, choice_.target, choice_.act); }

    Kernel& kernel_;
    World& world_;
    const AnimDat& anim_;
    const GameKeyEvent& event_;
    const Mover& m_;
    const DecodedMoveKey& key_;
    Choice choice_;
};

std::optional<Mover> controlled_mover(const World& world, const GameKeyEvent& event) {
    const std::uint16_t npc = world.controlled_npc;
    const Item* item = world.find_item(npc);
    // With no controlled NPC, no item or a dead NPC, the event is left unhandled.
    if (npc == 0 || !item || world.npc_dead(npc)) return std::nullopt;
    Mover m;
    m.npc = npc;
    m.cur = world.npc_u16(npc, npc_field::action);
    m.dir = world.npc_direction(npc) & 15u;
    m.crouched = world.npc_crouched(npc);
    // crouched_steps needs imported move 52 to be enabled.
    if (m.crouched) m.posture = world.imported_move_enabled(npc, 52) ? Posture::crouched_steps : Posture::crouched;
    m.run = world.npc_active_item(npc) != 0 ? run_with_weapon : action::ready_stance;
    const bool shift = (event.modifiers & key_mod::shift) != 0;
    const bool caps = (event.modifiers & key_mod::caps_lock) != 0;
    m.walking = shift == caps;
    m.front_roll = world.imported_move_enabled(npc, action::front_roll);
    m.walk_only = item->map == walk_only_map;
    return m;
}

}  // namespace

bool npc_outside_move_actions(const World& world, std::uint16_t npc) {
    // An NPC without a record counts as being inside the move actions.
    if (world.npc_record(npc).empty()) return false;
    return !action::one_of(world.npc_u16(npc, npc_field::action), {0, 1, 3, 11, 16, 34, 35, 38, 48, 49, 55, 58});
}

MovementControl::MovementControl(Kernel& kernel, World& world, const AnimDat& anim, const KeyInput& keys)
    : kernel_(&kernel), world_(&world), anim_(&anim), keys_(&keys) {}

namespace {

class KeyEvent {
public:
    KeyEvent(Kernel& kernel, World& world, const AnimDat& anim, const KeyInput& keys, bool directional_move)
        : kernel_(kernel), world_(world), anim_(anim), keys_(keys), directional_move_(directional_move) {}

    bool release(const GameKeyEvent& event, const Mover& m) const {
        // A release stops nothing while a listed movement key is still down, or for a scan that
        // is_stop_scan rejects.
        if (movement_key_held() || !is_stop_scan(event.scan)) return false;
        const std::optional<std::uint16_t> stop = stop_action(m);
        if (!stop) return false;
        start(m.npc, *stop, direction_code::current, any_queue);
        return true;
    }

    bool press(const GameKeyEvent& event, const Mover& m) const {
        const std::optional<DecodedMoveKey> key = decode_move_key(event, m.dir);
        if (!key) return false;
        Choice choice = Press(kernel_, world_, anim_, event, m, *key).choose();
        // action::none or above means the rules chose nothing, and the event is left unhandled.
        if (choice.act >= action::none) return false;
        // The clockwise and counter codes become an absolute direction here.
        choice.target = resolve_relative(m, choice);
        if (!kernel_.is_animating(m.npc)) {
            const std::uint16_t pid = start(m.npc, choice.act, choice.target, any_queue);
            // Aiming stops and the new animation is held busy only when the start produced a
            // process.
            if (choice.reaim && pid != 0) {
                stop_aiming(kernel_, world_);
                if (auto* started = dynamic_cast<ActorAnimProcess*>(kernel_.get_process(pid))) started->hold_busy();
            }
            if (choice.follow < action::none) start(m.npc, choice.follow, choice.target, any_queue);
            return true;
        }
        // While an animation plays, a key in the facing direction can only start a front roll; any
        // other direction tries to turn the playing animation.
        if (choice.target == static_cast<std::int32_t>(m.dir)) return front_roll_now(m, choice);
        return turn_running(event, m, choice);
    }

private:
    bool held(const HeldKey& key) const { return keys_.is_down(key.scan, key.extended) != 0; }

    bool movement_key_held() const {
        for (const HeldKey& key : always_held)
            if (held(key)) return true;
        if (directional_move_)
            for (const HeldKey& key : diagonals)
                if (held(key)) return true;
        return false;
    }

    std::optional<std::uint16_t> stop_action(const Mover& m) const {
        // No stop action for side steps; a non-avatar NPC stands from actions 2 and 45 and takes
        // combat stance from the others.
        if (m.walk_only) return action::stand;
        if (m.crouched) return action::crouch_stance;
        if (in_run_set(m.cur) || in_fast_run_set(m.cur)) return stop_after_run;
        if (in_side_step_set(m.cur)) return std::nullopt;
        if (action::is_plain(m.cur)) return action::stand;
        if (m.npc == item_id::player) return action::combat_stance;
        return action::one_of(m.cur, {2, 45}) ? action::stand : action::combat_stance;
    }

    std::int32_t resolve_relative(const Mover& m, const Choice& choice) const {
        if (choice.target != direction_code::clockwise && choice.target != direction_code::counter)
            return choice.target;
        const Item* item = world_.find_item(m.npc);
        const AnimAction* played = item ? anim_.action(item->shape, choice.act) : nullptr;
        // The step is 1 when the action has all direction_count directions and 2 otherwise, so dir
        // 3 turned clockwise becomes 4 or 5.
        const std::int64_t s = played && played->directions() == direction_count ? 1 : 2;
        const std::int64_t turned = choice.target == direction_code::clockwise ? m.dir + s : m.dir - s;
        return static_cast<std::int32_t>(wrap_direction(turned));
    }

    // Only the front roll replaces a running animation in the same direction.
    bool front_roll_now(const Mover& m, const Choice& choice) const {
        if (choice.act != action::front_roll || !in_run_set(m.cur)) return false;
        // Exactly one actor animation must run, and it must not already be a front roll; it is
        // killed and the roll is started with queue cap 0.
        if (kernel_.count_processes(m.npc, process_type::actor_anim) != 1) return false;
        auto* running = dynamic_cast<ActorAnimProcess*>(kernel_.find_process(m.npc, process_type::actor_anim));
        if (!running || running->action == action::front_roll) return false;
        running->kill(0);
        start(m.npc, action::front_roll, direction_code::current, 0);
        return true;
    }

    bool turn_running(const GameKeyEvent& event, const Mover& m, const Choice& choice) const {
        // Repeats don't turn a moving NPC; only first presses do.
        if (event.repeat > 1 && is_moving_action(m.cur)) return false;
        ActorAnimProcess* playing = kernel_.current_actor_anim(m.npc);
        if (!playing) return false;
        // Mouse turns of actions 1, 3, 48 and 49 are paced: the first turn, or one at least
        // mouse_turn_interval ticks after the last, goes ahead; a turn that comes too soon falls
        // through to the front-roll check.
        if (world_.input_mode && action::one_of(playing->action, {1, 3, 48, 49})) {
            const std::uint32_t now = kernel_.tick();
            const std::uint32_t next_turn = world_.mouse_turn_time + mouse_turn_interval(world_.mouse_speed);
            if (world_.mouse_turn_time == 0 || now >= next_turn) {
                playing->set_direction(choice.target);
                world_.mouse_turn_time = now;
                return true;
            }
        } else if (turnable(playing->action)) {
            playing->set_direction(choice.target);
            return true;
        }
        // A playing front roll still turns when the front roll move is enabled.
        if (!m.front_roll || playing->action != action::front_roll) return false;
        playing->set_direction(choice.target);
        return true;
    }

    std::uint16_t start(std::uint16_t npc, std::uint16_t act, std::int32_t direction, std::uint32_t cap) const {
        return start_actor_anim(kernel_, world_, anim_,
                                {.item = npc, .action = act, .direction = direction, .queue_cap = cap});
    }

    Kernel& kernel_;
    World& world_;
    const AnimDat& anim_;
    const KeyInput& keys_;
    bool directional_move_;
};

}  // namespace

bool MovementControl::key_event(const GameKeyEvent& event) {
    const std::optional<Mover> mover = controlled_mover(*world_, event);
    if (!mover) return false;
    const KeyEvent handler(*kernel_, *world_, *anim_, *keys_, directional_move);
    // true means the movement control used the event.
    return event.down ? handler.press(event, *mover) : handler.release(event, *mover);
}

}  // namespace halvrost
