#pragma once
// A player's input as bytes: each step is a kind byte and its operands, read from a fuzzer's input
// or a random stream. Every byte string reads as some steps; a step cut short by the end of the
// bytes is dropped.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "gamedata/bytes.h"
#include "ui/key_stroke.h"

namespace halvrost::testing {

struct PlayStep {
    enum class Kind : std::uint8_t {
        key,            // `stroke` as the keyboard delivers it
        tap,            // `stroke` pressed and released: a key of the game's own (menus, function and cheat keys)
        mouse_move,     // to (x, y) on the 640 x 480 layer
        mouse_button,   // `button` (1 left, 2 right) down or up at the pointer
        pad_button,     // SDL controller button `button` down or up
        pad_axis,       // SDL controller axis `button` to `value`
        ticks,          // `count` frames of play
        script_screen,  // the use script of screen item `count` (1 terminal, 2 keypad, 3 shop), as a script starts it
        draw,           // a whole frame drawn
    };
    Kind kind = Kind::ticks;
    KeyStroke stroke{};
    std::int32_t x = 0, y = 0;
    std::uint8_t button = 0;
    bool down = false;
    std::int16_t value = 0;
    std::uint32_t count = 0;
};

// The step at `pos`, moving `pos` past it; nullopt at the end or for a step cut short.
std::optional<PlayStep> read_play_step(ByteSpan bytes, std::size_t& pos);

}  // namespace halvrost::testing
