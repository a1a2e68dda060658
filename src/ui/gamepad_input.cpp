/*
 * Turns controller buttons, triggers and stick axes into PC key presses and releases queued in
 * keys_. Each physical control becomes a numbered input whose state lives in input_down_;
 * set_input feeds it both to the arrow keys (d-pad and left stick, when unbound or in menus) and
 * to the action the pad map gives it. A stick in its directional mode is not split into digital
 * inputs: axis changes only raise a flag, and set_time or take_keys later run the pending move or
 * aim update with the current time. Switching menu or capture mode re-evaluates the arrows and
 * both sticks at once.
 */
#include "ui/gamepad_input.h"

#include <cmath>
#include <utility>

#include "ui/key_actions.h"
#include "ui/pad_debug.h"
#include "ui/pad_stick.h"

namespace halvrost {
namespace {

// Each arrow key is held while either its d-pad input or its left-stick input gives an arrow;
// index k matches arrow_down_[k].
struct ArrowSource {
    int dpad;
    int stick;
    std::uint8_t scan;
};
constexpr std::array<ArrowSource, 4> arrow_sources = {{
    {pad_input::dpad_up, pad_input::left_up, pc_scan::up},
    {pad_input::dpad_down, pad_input::left_down, pc_scan::down},
    {pad_input::dpad_left, pad_input::left_left, pc_scan::left},
    {pad_input::dpad_right, pad_input::left_right, pc_scan::right},
}};

// The loops below rely on the input numbering: buttons below left_up, the left stick from left_up
// to left_right, the right stick from right_up to right_right, and the direction inputs ending at
// dpad_right.
constexpr int first_stick_input = pad_input::left_up;
constexpr int last_left_stick_input = pad_input::left_right;
constexpr int first_right_stick_input = pad_input::right_up;
constexpr int last_right_stick_input = pad_input::right_right;
constexpr int last_direction_input = pad_input::dpad_right;

}  // namespace

GamepadInput::GamepadInput() : controller_(nullptr, nullptr), trace_(pad_debug_enabled()) {
    // -1 marks an input that holds no action key; change_input uses it to pair each release with
    // its press.
    pressed_action_.fill(-1);
}

GamepadInput::~GamepadInput() = default;

void GamepadInput::set_pad_map(const PadMap& map) { map_ = sanitized(map); }

void GamepadInput::set_time(std::uint32_t ms) {
    // The time is stored before the pending updates so that the reversal hold and cooldown are
    // measured against it.
    now_ = ms;
    run_pending_updates();
}

void GamepadInput::set_menu_mode(bool on) { set_mode(menu_mode_, on); }

void GamepadInput::set_capture(bool on) { set_mode(capture_mode_, on); }

void GamepadInput::set_mode(bool& mode, bool on) {
    // Only a real change re-evaluates: arrows first, since capture lifts them and menu mode widens
    // which inputs give them, then both sticks under the new mode.
    if (on == mode) return;
    mode = on;
    update_arrows();
    refresh_stick(Stick::left);
    refresh_stick(Stick::right);
}

void GamepadInput::set_directional_move(bool on) {
    if (on == directional_move_) return;
    directional_move_ = on;
    // Re-derives the left stick under the new setting through refresh_stick.
    refresh_stick(Stick::left);
}

void GamepadInput::set_directional_aim(bool on) {
    if (on == directional_aim_) return;
    directional_aim_ = on;
    refresh_stick(Stick::right);
}

void GamepadInput::set_aim_mode(bool can_aim) {
    if (can_aim == can_aim_) return;
    // The move update combines can_aim_ with aiming_, so a change recomputes the held move key at
    // once instead of waiting for the stick.
    can_aim_ = can_aim;
    if (move_mode()) update_directional_move();
}

bool GamepadInput::aim_direction(double& angle) const {
    // aim_angle_ keeps the last angle after the stick returns inside its threshold, so aiming_
    // must be checked before it is reported.
    if (!aim_mode() || !aiming_) return false;
    angle = aim_angle_;
    return true;
}

// Hands over the captured inputs and leaves the list empty, so each one is reported once.
std::vector<int> GamepadInput::take_captured() { return std::exchange(captured_, {}); }

std::vector<KeyStroke> GamepadInput::take_keys() {
    // Pending stick flags are applied first, so the keys taken include stick movement since the
    // last set_time.
    run_pending_updates();
    return keys_.take();
}

void GamepadInput::controller_button(int sdl_button, int input, bool down) {
    // Buttons outside the tracked range are ignored and a repeated state is dropped, so each press
    // sets the input once; a negative input tracks the button without feeding any input.
    if (sdl_button < 0 || sdl_button >= static_cast<int>(button_count)) return;
    bool& state = button_down_[static_cast<std::size_t>(sdl_button)];
    if (state == down) return;
    state = down;
    if (input >= 0) set_input(input, down);
}

void GamepadInput::controller_axis(Axis axis, std::int32_t value) {
    switch (axis) {
    case Axis::left_trigger:
    case Axis::right_trigger: {
        const std::size_t side = axis == Axis::left_trigger ? 0 : 1;
        // Hysteresis: an up trigger goes down above trigger_on, and a down trigger stays down
        // until it is at or below trigger_off.
        const bool down = value > (trigger_down_[side] ? pad_stick::trigger_off : pad_stick::trigger_on);
        if (down == trigger_down_[side]) return;
        trigger_down_[side] = down;
        set_input(side == 0 ? pad_input::lt : pad_input::rt, down);
        return;
    }
    case Axis::left_x:
    case Axis::left_y:
        (axis == Axis::left_x ? lx_ : ly_) = value;
        stick_moved(Stick::left);
        return;
    case Axis::right_x:
    case Axis::right_y:
        (axis == Axis::right_x ? rx_ : ry_) = value;
        stick_moved(Stick::right);
        return;
    }
}

void GamepadInput::stick_moved(Stick stick) {
    // A stick in its directional mode is looked at once per frame, with the time.
    if (stick_mode(stick)) {
        (stick == Stick::left ? left_changed_ : right_changed_) = true;
    } else {
        // Otherwise the stick's four digital direction inputs are recomputed at once.
        evaluate_stick(stick);
    }
}

bool GamepadInput::stick_mode(Stick stick) const { return stick == Stick::left ? move_mode() : aim_mode(); }

void GamepadInput::release_everything() {
    const auto release = [this](int input) {
        if (input_down_[static_cast<std::size_t>(input)]) set_input(input, false);
    };
    // Stick and d-pad directions, then the triggers, then the buttons.
    for (int input = first_stick_input; input <= last_direction_input; ++input) release(input);
    // Clearing trigger_down_ (and button_down_ below) makes a trigger or button still held count
    // as a fresh press on its next event.
    trigger_down_ = {};
    release(pad_input::lt);
    release(pad_input::rt);
    for (int input = 0; input < first_stick_input; ++input) release(input);
    button_down_ = {};
    // With the axes centred and no reversal hold pending, the aim and move updates below see a
    // stick at rest.
    lx_ = ly_ = rx_ = ry_ = 0;
    move_.clear_reversal();
    update_aim();
    update_directional_move();
}

void GamepadInput::set_input(int input, bool down) {
    // The state is stored before update_arrows, which reads input_down_.
    input_down_[static_cast<std::size_t>(input)] = down;
    update_arrows();
    change_input(input, down);
}

void GamepadInput::change_input(int input, bool down) {
    int& pressed = pressed_action_[static_cast<std::size_t>(input)];
    // A release ends whatever action this input pressed, even if the map or mode changed since,
    // because the action was recorded at press time.
    if (!down) {
        if (pressed < 0) return;
        const KeyAction& row = pad_actions[static_cast<std::size_t>(std::exchange(pressed, -1))];
        keys_.release(row.scan, row.ext);
        // The modifier is pressed before the key and released after it.
        if (row.modifier != 0) keys_.release(row.modifier, 0);
        return;
    }
    // In capture mode presses are only recorded, never turned into keys; the release path above
    // still ends keys pressed before capture began.
    if (capture_mode_) {
        captured_.push_back(input);
        return;
    }
    // An input already holding an action never presses a second one.
    if (pressed >= 0) return;
    const int action = action_for(input);
    if (action < 0) return;
    const KeyAction& row = pad_actions[static_cast<std::size_t>(action)];
    // An action with no scan code presses nothing and leaves the input free.
    if (row.scan == 0) return;
    pressed = action;
    if (row.modifier != 0) keys_.press(row.modifier, 0, 0);
    keys_.press(row.scan, row.ext, row.ascii);
}

int GamepadInput::action_for(int input) const {
    int action = map_.actions[static_cast<std::size_t>(input)];
    if (menu_mode_) {
        // Menu mode overrides the map: A gives Enter, B and Start give the menu action, and every
        // input numbered from left_up on gives no action, since those give arrows through
        // update_arrows.
        if (input == pad_input::a) action = pad_action::enter;
        if (input == pad_input::b || input == pad_input::start) action = pad_action::menu;
        if (input >= first_stick_input) return -1;
    }
    // Map entries outside the action table yield no action.
    if (action < 0 || action >= static_cast<int>(pad_action_count)) return -1;
    // RUN is Shift alone on a controller, so that the stick gives the direction.
    return action == pad_action::run ? pad_action::shift : action;
}

void GamepadInput::update_arrows() {
    const auto gives_arrow = [this](int input) {
        const auto i = static_cast<std::size_t>(input);
        // An input drives an arrow only in menu mode or when the pad map leaves it unbound, so
        // binding a d-pad direction takes away its arrow.
        return input_down_[i] && (menu_mode_ || map_.actions[i] == PadMap::unbound);
    };
    for (std::size_t k = 0; k < arrow_sources.size(); ++k) {
        const ArrowSource& source = arrow_sources[k];
        // Capture mode lifts every arrow; keys are pressed or released, with ext 1, only when the
        // state changes.
        const bool down = !capture_mode_ && (gives_arrow(source.dpad) || gives_arrow(source.stick));
        if (down == arrow_down_[k]) continue;
        arrow_down_[k] = down;
        if (down) {
            keys_.press(source.scan, 1, 0);
        } else {
            keys_.release(source.scan, 1);
        }
    }
}

void GamepadInput::evaluate_axis(int negative, int positive, std::int32_t value) {
    const auto n = static_cast<std::size_t>(negative);
    const auto p = static_cast<std::size_t>(positive);
    // Per-direction hysteresis: a held direction stays down until the value is back within hold,
    // while a free one must pass on. The negative side wins, so both sides of an axis are never
    // down together.
    const bool negative_down = value < -(input_down_[n] ? pad_stick::hold : pad_stick::on);
    const bool positive_down = !negative_down && value > (input_down_[p] ? pad_stick::hold : pad_stick::on);
    if (negative_down != input_down_[n]) set_input(negative, negative_down);
    if (positive_down != input_down_[p]) set_input(positive, positive_down);
}

void GamepadInput::evaluate_stick(Stick stick) {
    if (stick == Stick::left) {
        evaluate_axis(pad_input::left_left, pad_input::left_right, lx_);
        evaluate_axis(pad_input::left_up, pad_input::left_down, ly_);
    } else {
        evaluate_axis(pad_input::right_left, pad_input::right_right, rx_);
        evaluate_axis(pad_input::right_up, pad_input::right_down, ry_);
    }
}

void GamepadInput::refresh_stick(Stick stick) {
    const bool left = stick == Stick::left;
    const auto update = [&] { left ? update_directional_move() : update_aim(); };
    // Outside its directional mode the stick's aim or move update runs first with the mode off
    // (aiming_ is cleared; move_ gets enabled false), and the stick is then split into digital
    // inputs again.
    if (!stick_mode(stick)) {
        update();
        evaluate_stick(stick);
        return;
    }
    const int first = left ? first_stick_input : first_right_stick_input;
    const int last = left ? last_left_stick_input : last_right_stick_input;
    // In directional mode any digital direction inputs still down are released, ending their
    // arrows and actions before the stick is handed over.
    for (int input = first; input <= last; ++input) {
        if (input_down_[static_cast<std::size_t>(input)]) set_input(input, false);
    }
    update();
}

void GamepadInput::update_aim() {
    if (!aim_mode()) {
        aiming_ = false;
    } else {
        const double magnitude = std::hypot(static_cast<double>(rx_), static_cast<double>(ry_));
        // The same hysteresis on the stick's distance from centre; the angle changes only while
        // aiming, so it keeps the last aim after release.
        aiming_ = magnitude > (aiming_ ? pad_stick::hold : pad_stick::on);
        if (aiming_) aim_angle_ = pad_stick::angle(rx_, ry_);
    }
    // Move keys can be relative to the aim, so a move update follows every aim update.
    if (move_mode()) update_directional_move();
}

void GamepadInput::update_directional_move() {
    // aiming is true only when the player can aim and the right stick is past its threshold.
    move_.update({.enabled = move_mode(), .x = lx_, .y = ly_, .now = now_, .aiming = can_aim_ && aiming_,
                  .aim_angle = aim_angle_},
                 keys_);
}

void GamepadInput::run_pending_updates() {
    if (right_changed_) {
        // update_aim already runs the move update in move mode, so the else avoids a second call;
        // a move update also runs with no stick change while move_.waiting() reports a timed step.
        update_aim();
    } else if (move_mode() && (left_changed_ || move_.waiting())) {
        update_directional_move();
    }
    // The flags are cleared afterwards, so changes that arrive between calls are applied once.
    left_changed_ = false;
    right_changed_ = false;
}

}  // namespace halvrost
