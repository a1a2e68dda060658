#pragma once
// The moves that menus read from game key codes: the arrows or the digits 8, 2, 4 and 6 of the
// number row, Enter and Esc.

#include <cstdint>

#include "ui/screen_keys.h"

namespace halvrost {

enum class MenuKey { none, up, down, left, right, enter, escape };

constexpr MenuKey menu_key_of(std::uint16_t code) {
    switch (code) {
    case screen_key::up: case '8': return MenuKey::up;
    case screen_key::down: case '2': return MenuKey::down;
    case screen_key::left: case '4': return MenuKey::left;
    case screen_key::right: case '6': return MenuKey::right;
    case screen_key::enter: return MenuKey::enter;
    case screen_key::escape: return MenuKey::escape;
    default: return MenuKey::none;
    }
}

}  // namespace halvrost
