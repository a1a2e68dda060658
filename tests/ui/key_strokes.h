#pragma once
// Key strokes for the input tests: presses and releases of PC keys by scan code or by key action.

#include <cstdint>

#include "ui/key_actions.h"
#include "ui/key_stroke.h"

namespace halvrost::testing {

inline KeyStroke press(std::uint8_t scan, std::uint8_t ascii = 0, std::uint16_t mods = 0, std::uint8_t ext = 0) {
    return {.ascii = ascii, .scan = scan, .mods = mods, .ext = ext, .down = 1};
}
inline KeyStroke release(std::uint8_t scan, std::uint16_t mods = 0, std::uint8_t ext = 0) {
    return {.ascii = 0, .scan = scan, .mods = mods, .ext = ext, .down = 0};
}
// The press and the release of a key action's own key (its modifier key aside).
inline KeyStroke action_press(std::size_t action) {
    const KeyAction& row = key_actions[action];
    return press(row.scan, row.ascii, 0, row.ext);
}
inline KeyStroke action_release(std::size_t action) {
    return release(key_actions[action].scan, 0, key_actions[action].ext);
}

inline KeyStroke press_ext(std::uint8_t scan, std::uint16_t mods = 0) { return press(scan, 0, mods, 1); }
inline KeyStroke release_ext(std::uint8_t scan, std::uint16_t mods = 0) { return release(scan, mods, 1); }

}  // namespace halvrost::testing
