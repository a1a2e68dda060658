/*
 * Turns a stick's x and y into one emulated key held in PadKeys: a keypad compass key when not
 * aiming, or an arrow key with left Alt, chosen relative to the aim angle, while aiming. update
 * measures the stick, lets settle_reversal decide whether a wide flick must wait settle_ms, then
 * releases or calls choose_key. set_move_key alone presses and releases keys, tracking the held
 * key in held_.
 */
#include "ui/directional_move.h"

#include <array>
#include <cmath>

#include "ui/pad_stick.h"

namespace halvrost {
namespace {

constexpr double reversal_angle = 120;   // a turn wider than this is a flick to the other side
constexpr double direction_keep = 30;    // a held compass direction stays within this
constexpr double quadrant_keep = 60;     // a held aim-relative quadrant stays within this
constexpr double compass_step = 45;
constexpr double quadrant_step = 90;

// Keypad keys of the compass directions right, up-right, up, up-left, left, down-left, down,
// down-right.
constexpr std::array<std::uint8_t, 8> compass_keys = {pc_scan::keypad_6, pc_scan::keypad_9, pc_scan::keypad_8,
                                                      pc_scan::keypad_7, pc_scan::keypad_4, pc_scan::keypad_1,
                                                      pc_scan::keypad_2, pc_scan::keypad_3};
// Arrow keys ahead of, left of, behind and right of the aim.
constexpr std::array<std::uint8_t, 4> quadrant_keys = {pc_scan::up, pc_scan::left, pc_scan::down, pc_scan::right};

}  // namespace

void DirectionalMove::update(const MoveInput& in, PadKeys& keys) {
    const double magnitude = std::hypot(static_cast<double>(in.x), static_cast<double>(in.y));
    const double angle = pad_stick::angle(in.x, in.y);
    // While holds_key() is true, the stick counts as pushed down to pad_stick::hold instead of
    // pad_stick::on.
    const bool active = in.enabled && magnitude > (holds_key() ? pad_stick::hold : pad_stick::on);
    if (cooldown_ && in.now - cooldown_start_ >= settle_ms) cooldown_ = false;
    if (in.enabled) {
        if (!settle_reversal(in, magnitude, angle, active, keys)) return;
    } else {
        reversal_ = false;
    }
    if (!active) {
        release(in.now, keys);
        return;
    }
    choose_key(in, magnitude, angle, keys);
}

bool DirectionalMove::settle_reversal(const MoveInput& in, double magnitude, double angle, bool active,
                                      PadKeys& keys) {
    const bool reversed = active && pad_stick::angle_between(angle, last_angle_) > reversal_angle;
    if (!reversal_) {
        // A turn of more than 120 degrees while a key is held keeps the old key and starts a
        // settle_ms wait instead of switching at once.
        if (holds_key() && reversed) {
            reversal_ = true;
            reversal_start_ = in.now;
            return false;
        }
        return true;
    }
    if (in.now - reversal_start_ < settle_ms) {
        // Within the wait, a stick that is let go or still reversed keeps waiting; a return to
        // within 120 degrees of the old angle picks its key now.
        if (!active || reversed) return false;
        reversal_ = false;
        choose_key(in, magnitude, angle, keys);
        return false;
    }
    reversal_ = false;
    if (!reversed) return true;
    if (magnitude <= pad_stick::on) {
        release(in.now, keys);
        return false;
    }
    // A reversal still pushed past pad_stick::on after the wait starts afresh: with the last
    // direction and quadrant forgotten, no keep margin can hold the old key.
    last_angle_ = angle;
    last_direction_ = -1;
    last_quadrant_ = -1;
    return true;
}

void DirectionalMove::choose_key(const MoveInput& in, double magnitude, double angle, PadKeys& keys) {
    if (cooldown_ && pad_stick::angle_between(angle, last_angle_) > reversal_angle) {
        release(in.now, keys);
        return;
    }
    last_angle_ = angle;
    // While a key is held and the stick lies only between the two thresholds, the last direction
    // or quadrant stays unchanged.
    const bool weak = holds_key() && magnitude <= pad_stick::on;
    if (in.aiming) {
        last_direction_ = -1;
        set_move_key(aim_relative_key(in, angle, weak), keys);
    } else {
        last_quadrant_ = -1;
        set_move_key(compass_key(angle, weak), keys);
    }
}

DirectionalMove::MoveKey DirectionalMove::aim_relative_key(const MoveInput& in, double angle, bool weak) {
    if (!weak || last_quadrant_ < 0) {
        const double relative = angle - in.aim_angle;
        // Aiming at 0 degrees with the stick at 90 gives quadrant 1, pc_scan::left; the last
        // quadrant stays while the stick is within 60 degrees of it.
        int quadrant = pad_stick::wrap(pad_stick::nearest(relative / quadrant_step), 4);
        if (last_quadrant_ >= 0 &&
            pad_stick::angle_between(relative - quadrant_step * last_quadrant_, 0) < quadrant_keep) {
            quadrant = last_quadrant_;
        }
        last_quadrant_ = quadrant;
    }
    return {.scan = quadrant_keys[static_cast<std::size_t>(last_quadrant_)], .ext = 1, .alt = true};
}

DirectionalMove::MoveKey DirectionalMove::compass_key(double angle, bool weak) {
    if (!weak || last_direction_ < 0) {
        int direction = pad_stick::wrap(pad_stick::nearest(angle / compass_step), 8);
        // With right held, a stick at 25 degrees rounds toward up-right but stays on right, being
        // within 30 degrees of it.
        if (!weak && last_direction_ >= 0 &&
            pad_stick::angle_between(angle, compass_step * last_direction_) < direction_keep) {
            direction = last_direction_;
        }
        last_direction_ = direction;
    }
    return {.scan = compass_keys[static_cast<std::size_t>(last_direction_)], .ext = 0, .alt = false};
}

void DirectionalMove::release(std::uint32_t now, PadKeys& keys) {
    if (holds_key()) {
        cooldown_start_ = now;
        cooldown_ = true;
    }
    last_direction_ = -1;
    last_quadrant_ = -1;
    set_move_key({}, keys);
}

void DirectionalMove::set_move_key(const MoveKey& key, PadKeys& keys) {
    if (key == held_) return;
    // With Alt unchanged, the new key goes down before the old one comes up, so no key gap
    // appears; when Alt changes, the old key and Alt go up first, and Alt goes down before the new
    // key.
    if (key.alt == held_.alt) {
        if (key.scan != 0) keys.press(key.scan, key.ext, 0);
        if (holds_key()) keys.release(held_.scan, held_.ext);
    } else {
        if (holds_key()) keys.release(held_.scan, held_.ext);
        if (held_.alt) keys.release(pc_scan::left_alt, 0);
        if (key.alt) keys.press(pc_scan::left_alt, 0, 0);
        if (key.scan != 0) keys.press(key.scan, key.ext, 0);
    }
    held_ = key;
}

}  // namespace halvrost
