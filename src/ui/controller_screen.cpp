/*
 * Supplies BindingScreen's hooks for the controller page: labels and values per row, clearing and
 * capturing pad inputs, and the Left/Right and click handling of the two scales. Every edit goes
 * straight into padmap, padaim and paddeadzone of the settings, and value rereads them through
 * pad_map_from_config each time, so the screen keeps no copy of its own.
 */
#include "ui/controller_screen.h"

#include <algorithm>

#include "gamedata/languages.h"
#include "ui/key_actions.h"
#include "ui/menu_text.h"
#include "ui/pad_map.h"
#include "ui/text_button.h"

namespace halvrost {

namespace {

constexpr BindingScreen::PageLayout page_layout{
    .outer = {20, 10, 619, 462},
    .inner = {22, 12, 617, 460},
    .row_x0 = 50,
    .row_x1 = 589,
    .label_x = 58,
    .value_x = 348,
    .title = "CONTROLLER",
    .capture_footer = "PRESS A BUTTON OR PUSH A STICK   ESC: CANCEL",
    .footer = "CLICK: ASSIGN A BUTTON   DEL: CLEAR",
};

constexpr std::int32_t value_column = 340;
// The buttons' inputs clear to "no action"; the stick and d-pad directions to "none", so that they
// fall back to the arrow keys or the pointer.
constexpr std::int32_t first_direction_input = 12;
constexpr std::int32_t scale_top = 5;

// Row r edits action r + 1: row 0 is action 1 and row 24 action 25; label and value use the same
// offset.
std::int32_t action_of_row(std::int32_t row) { return row + 1; }

std::string scale_text(std::int32_t n) { return "< " + std::to_string(n) + " / " + std::to_string(scale_top) + " >"; }

}  // namespace

ControllerScreen::ControllerScreen(const FontSet& fonts, Config& settings, std::int32_t& selection)
    : BindingScreen(fonts, settings, selection, controller_row::count, page_layout) {}

void ControllerScreen::clear_action(std::int32_t row) {
    const std::int32_t action = action_of_row(row);
    for (std::int32_t input = 0; input < static_cast<std::int32_t>(pad_input_count); ++input) {
        std::int32_t& entry = settings_->padmap[static_cast<std::size_t>(input)];
        if (entry == action) entry = input < first_direction_input ? pad_action::none : PadMap::unbound;
    }
}

void ControllerScreen::capture_pad(std::int32_t input) {
    // The range test comes first, so an out-of-range input never reaches take_capture; the action
    // then leaves every input before this one takes it, so exactly one input holds it.
    if (input < 0 || input >= static_cast<std::int32_t>(pad_input_count) || !take_capture()) return;
    clear_action(selection());
    settings_->padmap[static_cast<std::size_t>(input)] = action_of_row(selection());
}

void ControllerScreen::adjust(std::int32_t row, std::int32_t delta) {
    if (row == controller_row::aim_speed) {
        std::int32_t& aim = settings_->padaim;
        // The stored value is clamped before the step, so a step inward from a value beyond a
        // bound lands one step inside that bound.
        aim = std::clamp(std::clamp(aim, PadMap::min_aim_speed, PadMap::max_aim_speed) + delta,
                         PadMap::min_aim_speed, PadMap::max_aim_speed);
    } else if (row == controller_row::dead_zone) {
        std::int32_t& zone = settings_->paddeadzone;
        zone = std::clamp(std::clamp(zone, PadMap::min_dead_zone, PadMap::max_dead_zone) + delta,
                          PadMap::min_dead_zone, PadMap::max_dead_zone);
    }
}

void ControllerScreen::side_key(std::int32_t delta) { adjust(selection(), delta); }

void ControllerScreen::activate_other(std::int32_t row) {
    switch (row) {
    case controller_row::aim_speed:
    case controller_row::dead_zone: adjust(row, 1); break;
    case controller_row::defaults: {
        const PadMap defaults;
        settings_->padmap = defaults.actions;
        settings_->padaim = defaults.aim_speed;
        settings_->paddeadzone = defaults.dead_zone;
        break;
    }
    case controller_row::back: finish(); break;
    default: break;
    }
}

void ControllerScreen::mouse_down(std::int32_t x, std::int32_t y) {
    const std::int32_t row = select_clicked_row(x, y);
    if (row < 0) return;
    if (row == controller_row::aim_speed || row == controller_row::dead_zone) {
        if (x < value_column) return;
        const std::int32_t width = text_width(*fonts_, menu_font::text, value(row));
        // The value text is measured in the menu font and x is compared with its middle: if it is
        // 72 pixels wide, clicks at 340 to 383 step down and from 384 step up.
        adjust(row, x < width / 2 + page_layout.value_x ? -1 : 1);
    } else if (row >= controller_row::defaults || x >= value_column) {
        activate(row);
    }
}

std::string ControllerScreen::label(std::int32_t row) const {
    if (row < controller_row::actions) return translate(pad_actions[static_cast<std::size_t>(action_of_row(row))].name);
    constexpr const char* others[] = {"AIM SPEED", "DEAD ZONE", "DEFAULTS", "BACK"};
    return translate(others[row - controller_row::actions]);
}

std::string ControllerScreen::value(std::int32_t row) const {
    const PadMap shown = pad_map_from_config(*settings_);
    if (row == controller_row::aim_speed) return scale_text(shown.aim_speed);
    // The dead zone shows one higher than stored: a stored 2 reads "< 3 / 5 >".
    if (row == controller_row::dead_zone) return scale_text(shown.dead_zone + 1);
    if (row >= controller_row::actions) return {};
    // An action row shows the first input that holds the action, or NONE.
    const auto at = std::find(shown.actions.begin(), shown.actions.end(), action_of_row(row));
    if (at == shown.actions.end()) return translate("NONE");
    return translate(pad_input_names[static_cast<std::size_t>(at - shown.actions.begin())]);
}

}  // namespace halvrost
