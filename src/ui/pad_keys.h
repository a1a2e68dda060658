#pragma once
// The queue of key strokes a controller emits, and the modifier word that describes the Shift,
// Ctrl and Alt keys it holds down: every stroke carries the word as it is after that stroke.

#include <cstdint>
#include <vector>

#include "ui/key_stroke.h"

namespace halvrost {

class PadKeys {
public:
    void press(std::uint8_t scan, std::uint8_t ext, std::uint8_t ascii);
    void release(std::uint8_t scan, std::uint8_t ext);
    // Hands over the queued strokes, oldest first, and empties the queue.
    std::vector<KeyStroke> take();

private:
    void push(std::uint8_t scan, std::uint8_t ext, std::uint8_t ascii, bool down);

    std::uint16_t mods_ = 0;
    std::vector<KeyStroke> queue_;
};

}  // namespace halvrost
