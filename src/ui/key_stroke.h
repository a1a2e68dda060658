#pragma once
// The game's input vocabulary, inherited from a DOS game: a key stroke in PC scan codes (set 1)
// with a BIOS-style modifier word and an 8-bit character in code page 850, a pointer event, and the
// binding codes that name a key or a mouse button in the bindings, the key capture and "keymap".

#include <cstdint>

#include "world/player/key_modifiers.h"

namespace halvrost {

struct KeyStroke {
    std::uint8_t ascii = 0;  // the character typed, 0 for none and always 0 for a release
    std::uint8_t scan = 0;   // PC scan code 1 to 127
    std::uint16_t mods = 0;  // key_mod bits
    std::uint8_t ext = 0;    // 1 for a key sent with the E0 prefix
    std::uint8_t down = 0;   // 1 press, 0 release

    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// PC scan codes (set 1) that the input layer emits or tests by name.
namespace pc_scan {
inline constexpr std::uint8_t escape = 0x01;
inline constexpr std::uint8_t tab = 0x0F;
inline constexpr std::uint8_t return_key = 0x1C;  // Keypad Enter when extended
inline constexpr std::uint8_t left_ctrl = 0x1D;   // right Ctrl when extended
inline constexpr std::uint8_t left_shift = 0x2A;
inline constexpr std::uint8_t right_shift = 0x36;
inline constexpr std::uint8_t left_alt = 0x38;  // right Alt when extended
inline constexpr std::uint8_t space = 0x39;
// The keypad keys; the extended ones are the arrow block (Home, Up, Page Up, Left, ...).
inline constexpr std::uint8_t keypad_7 = 0x47;
inline constexpr std::uint8_t keypad_8 = 0x48;
inline constexpr std::uint8_t keypad_9 = 0x49;
inline constexpr std::uint8_t keypad_4 = 0x4B;
inline constexpr std::uint8_t keypad_6 = 0x4D;
inline constexpr std::uint8_t keypad_1 = 0x4F;
inline constexpr std::uint8_t keypad_2 = 0x50;
inline constexpr std::uint8_t keypad_3 = 0x51;
inline constexpr std::uint8_t up = keypad_8;  // extended
inline constexpr std::uint8_t down = keypad_2;
inline constexpr std::uint8_t left = keypad_4;
inline constexpr std::uint8_t right = keypad_6;
}  // namespace pc_scan

// Binding codes: a key is (ext << 7) | scan, 1 to 255; a mouse button is 256 + button, 257 to 261;
// 0 is none.
namespace binding {
inline constexpr std::uint16_t extended_bit = 0x80;
inline constexpr std::uint16_t scan_mask = 0x7F;
inline constexpr std::uint16_t last_key = 255;
inline constexpr std::uint16_t mouse_base = 256;
inline constexpr int first_mouse_button = 1;
inline constexpr int last_mouse_button = 5;
inline constexpr std::uint16_t last_code = mouse_base + last_mouse_button;  // 261
inline constexpr std::uint16_t right_ctrl = extended_bit | pc_scan::left_ctrl;  // 0x9D
inline constexpr std::uint16_t right_alt = extended_bit | pc_scan::left_alt;    // 0xB8

constexpr std::uint16_t key_code(std::uint8_t scan, std::uint8_t ext) {
    return static_cast<std::uint16_t>((ext != 0 ? extended_bit : 0) | (scan & scan_mask));
}
constexpr std::uint16_t key_code(const KeyStroke& stroke) { return key_code(stroke.scan, stroke.ext); }
}  // namespace binding

struct PointerEvent {
    enum Kind : std::uint8_t { motion = 0, press = 1, release = 2 };
    std::uint8_t kind = motion;
    // Position in the renderer's logical coordinates (the frame's size).
    std::int32_t x = 0, y = 0;
    // Relative motion; 0 for buttons.
    std::int32_t xrel = 0, yrel = 0;
    // 1 left, 2 right, 3 middle, 4 and 5 the extra buttons; 0 for motion and unknown buttons.
    std::int32_t button = 0;

    friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};

namespace mouse_button {
inline constexpr std::int32_t left = 1;
inline constexpr std::int32_t right = 2;
inline constexpr std::int32_t middle = 3;
inline constexpr std::int32_t extra_1 = 4;
inline constexpr std::int32_t extra_2 = 5;
}  // namespace mouse_button

}  // namespace halvrost
