/*
 * Backs the keyboard page on BindingScreen: label and value give each row's text, key_capture and
 * clear_action write settings_->keymap in place, and mouse_down decides which clicks activate a
 * row. Action values come from keyboard_binding_text. When a combination action has no binding, it
 * shows its modifier action's key, " + " and its base action's key, so the page reflects what the
 * remapper produces.
 */
#include "ui/keyboard_screen.h"

#include <algorithm>

#include "gamedata/languages.h"
#include "ui/key_name.h"

namespace halvrost {

namespace {

constexpr BindingScreen::PageLayout page_layout{
    .outer = {8, 10, 631, 462},
    .inner = {10, 12, 629, 460},
    .row_x0 = 20,
    .row_x1 = 619,
    .label_x = 28,
    .value_x = 334,
    .title = "KEYBOARD AND MOUSE",
    .capture_footer = "PRESS A KEY OR A MOUSE BUTTON   ESC: CANCEL",
    .footer = "CLICK: ASSIGN A KEY   DEL: CLEAR",
};

constexpr std::int32_t value_column = 325;

// Rejects 0, 256 and codes above 261, the codes that name no key or button.
bool is_capturable(std::uint16_t code) {
    return (code >= 1 && code <= binding::last_key) || (code > binding::mouse_base && code <= binding::last_code);
}

// The action whose own key is the modifier: SHIFT, CTRL or ALT.
std::size_t modifier_action(std::uint8_t modifier) {
    switch (modifier) {
    case pc_scan::left_shift: return key_action::shift;
    case pc_scan::left_ctrl: return key_action::ctrl;
    default: return key_action::alt;
    }
}

// Returns key_actions.size() when no action matches, which keyboard_binding_text checks before
// indexing.
std::size_t base_action(const KeyAction& combination) {
    const auto at = std::find_if(key_actions.begin(), key_actions.end(), [&](const KeyAction& a) {
        return a.modifier == 0 && a.scan == combination.scan && a.ext == combination.ext;
    });
    return static_cast<std::size_t>(at - key_actions.begin());
}

}  // namespace

std::string keyboard_binding_text(const KeyBindings& keymap, std::size_t action) {
    if (keymap[action] != 0) return key_name(keymap[action]);
    const KeyAction& combination = key_actions[action];
    if (combination.modifier == 0) return translate("NONE");
    const std::size_t modifier = modifier_action(combination.modifier);
    const std::size_t base = base_action(combination);
    // "NONE" covers a missing base action and an unbound modifier or base action.
    if (base >= keymap.size() || keymap[modifier] == 0 || keymap[base] == 0) return translate("NONE");
    // The modifier action's name (e.g. "SHIFT") is shown while it is on the modifier's own key; a
    // remapped modifier shows its key's name instead.
    const std::string modifier_part = keymap[modifier] == combination.modifier
                                          ? std::string(translate(key_actions[modifier].name))
                                          : key_name(keymap[modifier]);
    return modifier_part + " + " + key_name(keymap[base]);
}

KeyboardScreen::KeyboardScreen(const FontSet& fonts, Config& settings, std::int32_t& selection)
    : BindingScreen(fonts, settings, selection, keyboard_row::count, page_layout) {}

void KeyboardScreen::key_capture(std::uint16_t code) {
    if (!is_capturable(code) || !take_capture()) return;
    // Removing the code from every action first keeps each code bound at most once before the
    // selected action takes it.
    std::replace(settings_->keymap.begin(), settings_->keymap.end(), static_cast<std::uint32_t>(code), 0U);
    settings_->keymap[static_cast<std::size_t>(selection())] = code;
}

void KeyboardScreen::clear_action(std::int32_t row) { settings_->keymap[static_cast<std::size_t>(row)] = 0; }

void KeyboardScreen::activate_other(std::int32_t row) {
    // Overwrites the whole keymap, including any cleared actions.
    if (row == keyboard_row::defaults) settings_->keymap = default_key_bindings;
    else if (row == keyboard_row::back) finish();
}

void KeyboardScreen::mouse_down(std::int32_t x, std::int32_t y) {
    const std::int32_t row = select_clicked_row(x, y);
    if (row < 0) return;
    // DEFAULTS and BACK react anywhere in the row; action rows only right of the value column, so
    // a click on a label just selects.
    if (row >= keyboard_row::defaults || x > value_column) activate(row);
}

std::string KeyboardScreen::label(std::int32_t row) const {
    if (row < keyboard_row::actions) return translate(key_actions[static_cast<std::size_t>(row)].name);
    return translate(row == keyboard_row::defaults ? "DEFAULTS" : "BACK");
}

std::string KeyboardScreen::value(std::int32_t row) const {
    // DEFAULTS and BACK have no value text.
    if (row >= keyboard_row::actions) return {};
    return keyboard_binding_text(settings_->keymap, static_cast<std::size_t>(row));
}

}  // namespace halvrost
