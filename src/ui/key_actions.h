#pragma once
// The actions that keys, mouse buttons and controller inputs can be bound to, each with the PC key
// (and for combinations the modifier key) that the game itself reacts to.
// `key_actions` is in the order of the "keymap" setting and `default_key_bindings`; `pad_actions`
// in the order of the controller map's action numbers.

#include <array>
#include <cstdint>

#include "gamedata/key_bindings.h"
#include "ui/key_stroke.h"

namespace halvrost {

struct KeyAction {
    const char* name;        // English; translated where it is shown
    std::uint8_t scan;       // the action's own key, 0 for none
    std::uint8_t ext;        // 1 when that key is extended
    std::uint8_t ascii;      // the character that key types, 0 for none
    std::uint8_t modifier;   // scan code of a non-extended modifier key held with it, 0 for none

    constexpr std::uint16_t code() const { return binding::key_code(scan, ext); }
};

using KeyBindings = std::array<std::uint32_t, key_binding_count>;

namespace key_action {
inline constexpr std::size_t move_forward = 0, move_backward = 1, turn_left = 2, turn_right = 3, fire = 4,
                             shift = 5, ctrl = 6, alt = 7, run = 8, roll_left = 9, roll_right = 10, step_left = 11,
                             step_right = 12, kneel_or_stand = 13, front_roll = 14, jump = 15, previous_weapon = 16,
                             next_weapon = 17, previous_item = 18, next_item = 19, use_item = 20, medical_kit = 21,
                             select_object = 22, enter = 23, flashlight = 24, detonate_bomb = 25;
}  // namespace key_action

inline constexpr std::array<KeyAction, key_binding_count> key_actions = {{
    {"MOVE FORWARD", pc_scan::up, 1, 0, 0},
    {"MOVE BACKWARD", pc_scan::down, 1, 0, 0},
    {"TURN LEFT", pc_scan::left, 1, 0, 0},
    {"TURN RIGHT", pc_scan::right, 1, 0, 0},
    {"FIRE", pc_scan::space, 0, ' ', 0},
    {"SHIFT", pc_scan::left_shift, 0, 0, 0},
    {"CTRL", pc_scan::left_ctrl, 0, 0, 0},
    {"ALT", pc_scan::left_alt, 0, 0, 0},
    {"RUN", pc_scan::up, 1, 0, pc_scan::left_shift},
    {"ROLL LEFT", pc_scan::left, 1, 0, pc_scan::left_ctrl},
    {"ROLL RIGHT", pc_scan::right, 1, 0, pc_scan::left_ctrl},
    {"STEP LEFT", pc_scan::left, 1, 0, pc_scan::left_alt},
    {"STEP RIGHT", pc_scan::right, 1, 0, pc_scan::left_alt},
    {"KNEEL OR STAND", pc_scan::down, 1, 0, pc_scan::left_ctrl},
    {"FRONT ROLL", pc_scan::up, 1, 0, pc_scan::left_ctrl},
    {"JUMP", pc_scan::tab, 0, 9, 0},
    {"PREVIOUS WEAPON", 0x10, 0, 'q', 0},
    {"NEXT WEAPON", 0x11, 0, 'w', 0},
    {"PREVIOUS ITEM", 0x17, 0, 'i', 0},
    {"NEXT ITEM", 0x18, 0, 'o', 0},
    {"USE ITEM", 0x16, 0, 'u', 0},
    {"MEDICAL KIT", 0x32, 0, 'm', 0},
    {"SELECT OBJECT", 0x1F, 0, 's', 0},
    {"ENTER", pc_scan::return_key, 0, 13, 0},
    {"FLASHLIGHT", 0x26, 0, 'l', 0},
    {"DETONATE BOMB", 0x30, 0, 'b', 0},
}};

inline constexpr std::size_t pad_action_count = 26;

namespace pad_action {
inline constexpr int none = 0, fire = 1, run = 2, shift = 8, menu = 16, enter = 17;
}  // namespace pad_action

// Every row but "NONE" and "MENU" is the key_actions row of the same name.
inline constexpr std::array<KeyAction, pad_action_count> pad_actions = {{
    {"NONE", 0, 0, 0, 0},
    key_actions[key_action::fire],
    key_actions[key_action::run],
    key_actions[key_action::roll_left],
    key_actions[key_action::roll_right],
    key_actions[key_action::step_left],
    key_actions[key_action::step_right],
    key_actions[key_action::kneel_or_stand],
    key_actions[key_action::shift],
    key_actions[key_action::previous_weapon],
    key_actions[key_action::next_weapon],
    key_actions[key_action::previous_item],
    key_actions[key_action::next_item],
    key_actions[key_action::use_item],
    key_actions[key_action::medical_kit],
    key_actions[key_action::jump],
    {"MENU", pc_scan::escape, 0, 27, 0},
    key_actions[key_action::enter],
    key_actions[key_action::select_object],
    key_actions[key_action::move_forward],
    key_actions[key_action::move_backward],
    key_actions[key_action::turn_left],
    key_actions[key_action::turn_right],
    key_actions[key_action::flashlight],
    key_actions[key_action::front_roll],
    key_actions[key_action::detonate_bomb],
}};

}  // namespace halvrost
