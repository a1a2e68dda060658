#pragma once
// The keyboard and mouse-button bindings in play: a press of a bound key or button becomes the key
// strokes of its action's own key (and modifier key), and its release undoes exactly what the
// press emitted. Per-key emit counts keep two presses that emit one key from pressing it twice.
// Main thread only.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/key_actions.h"
#include "ui/key_stroke.h"

namespace halvrost {

class KeyboardInput {
public:
    // Own bindings from `default_key_bindings` and in use; remap off.
    KeyboardInput();

    // Uses `bindings` (normally the settings' "keymap") from now on, so that changes to it take
    // effect at once; they must outlive this object. A code above 261 never matches anything.
    void set_bindings(const KeyBindings& bindings) { bindings_ = &bindings; }
    // On while no title menu, message box, modal screen or movie is open; off passes keys
    // through unchanged. A release always undoes its own press, whatever the flag says by then.
    void set_remap(bool on) { remap_ = on; }

    // The strokes to deliver to the game, in order, for one translated key event. System
    // auto-repeats of a held key give none.
    std::vector<KeyStroke> key_event(const KeyStroke& stroke);
    // Button 1 to 5 pressed or released: true when the button is bound and was turned into key
    // strokes (appended to `out`); false when the caller is to treat it as a mouse button. Other
    // button numbers give false.
    bool mouse_button(int button, bool down, std::vector<KeyStroke>& out);

    // How many held presses have emitted key code 0 to 255 (0 for other codes).
    std::int32_t emit_count(std::uint16_t key_code) const;

private:
    struct PressRecord {
        std::uint16_t extra = 0;  // modifier key code emitted, 0 for none
        std::uint16_t main = 0;   // key code emitted, 0 for none
        std::uint8_t ascii = 0;
    };
    static constexpr std::size_t code_count = binding::last_code + 1;

    void press(std::uint16_t code, const std::optional<KeyStroke>& stroke, std::vector<KeyStroke>& out);
    void release(std::uint16_t code, std::vector<KeyStroke>& out);
    void emit(std::uint16_t key, bool down, std::uint8_t ascii, std::vector<KeyStroke>& out);
    std::uint16_t held_modifier_bits() const;

    KeyBindings own_bindings_;
    const KeyBindings* bindings_;
    bool remap_ = false;
    std::uint16_t mods_ = 0;
    std::array<bool, code_count> held_{};
    std::array<PressRecord, code_count> records_{};
    std::array<std::int32_t, binding::last_key + 1> counts_{};
};

}  // namespace halvrost
