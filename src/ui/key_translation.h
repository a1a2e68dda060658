#pragma once
// SDL keyboard and mouse events in the game's vocabulary: a key event becomes a KeyStroke in PC
// scan codes (set 1) with a BIOS-style modifier word and a code page 850 character; a mouse event
// becomes a PointerEvent. Stateless. Defined in key_translation_sdl.cpp.

#include <cstdint>
#include <optional>
#include <span>

#include "ui/key_stroke.h"

union SDL_Event;

namespace halvrost {

// One row of the scan-code table: an SDL scancode and the PC key it is.
struct ScanCodeRow {
    std::int32_t sdl_scancode;
    std::uint8_t scan;
    std::uint8_t ext;
};

// The 100 rows, searched from the first; keys not in it (Pause, Print Screen, the system and menu
// keys, media keys) give no stroke.
std::span<const ScanCodeRow> scan_code_table();

// A key-down or key-up event of a key in the table gives a stroke; anything else gives none.
std::optional<KeyStroke> translate_key_event(const SDL_Event& event);
// Mouse motion and button events give a pointer event (SDL's middle and right buttons swapped,
// unknown buttons 0); anything else gives none.
std::optional<PointerEvent> translate_mouse_event(const SDL_Event& event);
// The printable character (33 to 126) that the keyboard layout puts on the key of binding code
// 1 to 255; 0 when it has none, and for any other code. Needs SDL's video subsystem.
std::uint8_t key_layout_char(std::uint16_t code);

}  // namespace halvrost
