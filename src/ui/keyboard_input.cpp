/*
 * Turns translated key strokes and mouse-button changes into the strokes the game receives. While
 * remap is on, a press looks up the first binding equal to its code and stores what it emitted in
 * records_; its release replays that record in reverse, so flipping remap or the bindings while a
 * key is held cannot change what the release undoes. held_ drops repeated presses. counts_ tracks
 * how many held presses emit each key, and only the first press and the last release of a shared
 * key get through. Each stroke's mods combine the latest event's not_held bits with modifiers
 * derived from those counts.
 */
#include "ui/keyboard_input.h"

namespace halvrost {
namespace {

struct ModifierBits {
    std::uint16_t key;
    std::uint16_t bits;
};
// In the order the modifier word is built.
constexpr std::array<ModifierBits, 6> modifier_bits = {{
    {pc_scan::left_shift, key_mod::left_shift},
    {pc_scan::right_shift, key_mod::right_shift},
    {pc_scan::left_ctrl, key_mod::left_ctrl | key_mod::ctrl},
    {binding::right_ctrl, key_mod::right_ctrl | key_mod::ctrl},
    {pc_scan::left_alt, key_mod::left_alt | key_mod::alt},
    {binding::right_alt, key_mod::right_alt | key_mod::alt},
}};

}  // namespace

KeyboardInput::KeyboardInput() : own_bindings_(default_key_bindings), bindings_(&own_bindings_) {}

// mods_ follows every event before anything is emitted. A release of a code not held passes
// through unchanged, and a press of a code already held gives nothing.
std::vector<KeyStroke> KeyboardInput::key_event(const KeyStroke& stroke) {
    std::vector<KeyStroke> out;
    mods_ = stroke.mods;
    const std::uint16_t code = binding::key_code(stroke);
    if (stroke.down == 0) {
        if (!held_[code]) {
            out.push_back(stroke);
            return out;
        }
        held_[code] = false;
        release(code, out);
        return out;
    }
    if (held_[code]) return out;
    held_[code] = true;
    press(code, stroke, out);
    return out;
}

// A press of an unbound button is still marked held, so its release returns false too instead of
// emitting.
bool KeyboardInput::mouse_button(int button, bool down, std::vector<KeyStroke>& out) {
    if (button < binding::first_mouse_button || button > binding::last_mouse_button) return false;
    const auto code = static_cast<std::uint16_t>(binding::mouse_base + button);
    if (down) {
        // A second press without a release would overwrite what the first one emitted and leave
        // its keys down for good; like a key's auto-repeat it emits nothing.
        if (!held_[code]) {
            held_[code] = true;
            press(code, std::nullopt, out);
        }
        return records_[code].main != 0;
    }
    if (!held_[code]) return false;
    held_[code] = false;
    if (records_[code].main == 0) return false;
    release(code, out);
    return true;
}

// counts_ covers only key codes 0 to 255, hence the bounds test.
std::int32_t KeyboardInput::emit_count(std::uint16_t key_code) const {
    return key_code < counts_.size() ? counts_[key_code] : 0;
}

// A self-binding without a modifier keeps the stroke's typed character; any other action uses its
// own. An unbound key passes itself through, while an unbound mouse button records nothing. The
// modifier goes down before the main key.
void KeyboardInput::press(std::uint16_t code, const std::optional<KeyStroke>& stroke, std::vector<KeyStroke>& out) {
    PressRecord record;
    const KeyAction* action = nullptr;
    if (remap_ && code != 0) {
        for (std::size_t i = 0; i < key_actions.size() && action == nullptr; ++i) {
            if ((*bindings_)[i] == code) action = &key_actions[i];
        }
    }
    if (action != nullptr) {
        record.main = action->code();
        record.extra = action->modifier;
        const bool bound_to_itself = record.main == code && record.extra == 0;
        record.ascii = stroke && bound_to_itself ? stroke->ascii : action->ascii;
    } else if (stroke) {
        record.main = code;
        record.ascii = stroke->ascii;
    }
    records_[code] = record;
    if (record.extra != 0) emit(record.extra, true, 0, out);
    if (record.main != 0) emit(record.main, true, record.ascii, out);
}

// The record is cleared before emitting, and the main key goes up before the modifier, the reverse
// of press.
void KeyboardInput::release(std::uint16_t code, std::vector<KeyStroke>& out) {
    const PressRecord record = records_[code];
    records_[code] = {};
    if (record.main != 0) emit(record.main, false, 0, out);
    if (record.extra != 0) emit(record.extra, false, 0, out);
}

// A key goes down only on the count's 0 to 1 step and up only on 1 to 0. E.g. two held bindings
// both emitting Left Shift: the second press and the first release are silent, and a release at
// count 0 emits nothing.
void KeyboardInput::emit(std::uint16_t key, bool down, std::uint8_t ascii, std::vector<KeyStroke>& out) {
    std::int32_t& count = counts_[key];
    if (down) {
        if (++count > 1) return;
    } else {
        if (count == 0 || --count > 0) return;
    }
    out.push_back({.ascii = down ? ascii : std::uint8_t{0},
                   .scan = static_cast<std::uint8_t>(key & binding::scan_mask),
                   .mods = static_cast<std::uint16_t>((mods_ & key_mod::not_held) | held_modifier_bits()),
                   .ext = static_cast<std::uint8_t>((key & binding::extended_bit) != 0 ? 1 : 0),
                   .down = static_cast<std::uint8_t>(down ? 1 : 0)});
}

// Derived from emit counts, so a modifier stays set while any held press still emits it.
std::uint16_t KeyboardInput::held_modifier_bits() const {
    std::uint16_t bits = 0;
    for (const ModifierBits& modifier : modifier_bits) {
        if (counts_[modifier.key] > 0) bits |= modifier.bits;
    }
    return bits;
}

}  // namespace halvrost
