#pragma once
// ModalGump: the base of every modal screen, a screen that takes the keyboard and the left mouse
// button while it is open. The host (the Game) owns the open screen and drives it:
// - key presses (never releases, never code 0) go to `key`; left presses and releases to
//   `mouse_down` and `mouse_up`; pointer motion to `mouse_move`; each game tick to `update`;
// - after `key`, `mouse_down`, `mouse_up` and `update` it asks `finished`, closes the screen when
//   true (reading `result` in its on-close function), else copies a non-null `palette` into the
//   world's palette;
// - while `wants_key_capture` is true a key or mouse-button press other than Esc goes to
//   `key_capture` as a binding code instead of `key`; while `wants_pad_capture` is true raw
//   controller inputs go to `pad_capture`;
// - `draw` gets the 640 x 480 layer once per frame, over the world view when `shows_world`.
// Coordinates are layer pixels. Once `finished` has answered true it keeps answering true.

#include <cstdint>

#include "gamedata/surface8.h"

namespace halvrost {

class ModalGump {
public:
    virtual ~ModalGump() = default;

    virtual void draw(Surface8& layer) = 0;
    // A game key code, never 0.
    virtual void key(std::uint16_t code) = 0;
    virtual void mouse_down(std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void mouse_move(std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void mouse_up(std::int32_t /*x*/, std::int32_t /*y*/) {}
    // The kernel's frame count (60 per second); it may advance by more than one between calls.
    virtual void update(std::uint32_t /*frame_count*/) {}
    virtual bool wants_pad_capture() const { return false; }
    // A raw controller input number, 0 to 23.
    virtual void pad_capture(int /*input*/) {}
    virtual bool wants_key_capture() const { return false; }
    // A binding code: 1 to 255 for a key, 257 to 261 for a mouse button.
    virtual void key_capture(std::uint16_t /*code*/) {}
    virtual bool finished() const = 0;
    virtual std::int32_t result() const { return 0; }
    virtual bool shows_world() const = 0;
    // 256 red, green, blue triples of 8-bit range, or null to leave the palette as it is.
    virtual const std::uint8_t* palette() const { return nullptr; }

protected:
    ModalGump() = default;
    ModalGump(const ModalGump&) = default;
    ModalGump(ModalGump&&) = default;
    ModalGump& operator=(const ModalGump&) = default;
    ModalGump& operator=(ModalGump&&) = default;
};

}  // namespace halvrost
