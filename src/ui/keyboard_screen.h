#pragma once
// KeyboardScreen: the KEYBOARD AND MOUSE page. Rows 0 to 25 assign keys and mouse buttons to the
// 26 key actions, DEFAULTS restores the default bindings, BACK finishes. Edits "keymap" in place.

#include <cstdint>
#include <string>

#include "ui/binding_screen.h"
#include "ui/key_actions.h"

namespace halvrost {

namespace keyboard_row {
inline constexpr std::int32_t actions = static_cast<std::int32_t>(key_binding_count);  // 26
inline constexpr std::int32_t defaults = 26;
inline constexpr std::int32_t back = 27;
inline constexpr std::int32_t count = 28;
}  // namespace keyboard_row

// The text of action `action` (0 to 25): `key_name` of its binding; for an unbound combination
// action (RUN, the rolls, steps, KNEEL OR STAND, FRONT ROLL) the modifier part, " + " and the name
// of its base action's key (the first action without modifier on the same key), the modifier part
// being the modifier action's translated name while it is on its own key, else its key's name;
// the translated "NONE" when either of the two is unbound.
std::string keyboard_binding_text(const KeyBindings& keymap, std::size_t action);

class KeyboardScreen final : public BindingScreen {
public:
    KeyboardScreen(const FontSet& fonts, Config& settings, std::int32_t& selection);

    // Ignored once finished. Ends a capture; selects the row under the point (20 <= x < 620);
    // DEFAULTS, BACK and action rows with x > 325 are activated. The click that starts a capture
    // is therefore never captured itself.
    void mouse_down(std::int32_t x, std::int32_t y);
    // The captured binding code: ignored unless capturing and 1 to 255 or 257 to 261. The code
    // leaves every action that held it, then the selected action takes it.
    void key_capture(std::uint16_t code);
    std::string label(std::int32_t row) const override;
    std::string value(std::int32_t row) const override;

private:
    std::int32_t action_rows() const override { return keyboard_row::actions; }
    void activate_other(std::int32_t row) override;
    void clear_action(std::int32_t row) override;
};

}  // namespace halvrost
