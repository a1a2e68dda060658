/*
 * Keeps, for each key in two banks of 128 scan codes, the frame of its press and a repeat count,
 * and turns each press and release into a GameKeyEvent for the hook. auto_repeat reads the same
 * table later to send the held keys' repeats after the repeat delay. key and auto_repeat share the
 * table and the last modifier word. clear empties the table without sending releases.
 */
#include "world/player/key_input.h"

namespace halvrost {

void KeyInput::key(std::uint8_t scan, std::uint8_t extended, bool down, std::uint16_t modifiers,
                   std::uint8_t character, std::uint32_t frame) {
    modifiers_ = modifiers;
    Entry& e = entry(scan, extended);
    if (down) {
        // A held key has a nonzero repeat count, so a second press is dropped and its first press
        // frame is kept.
        if (e.repeat != 0) return;
        e = {.press_frame = frame, .repeat = 1};
        ++held_;
    } else {
        // The entry is zeroed first, so the release event sent below carries repeat 0.
        e = {};
        if (held_ != 0) --held_;
    }
    send({.character = character, .scan = static_cast<std::uint8_t>(scan & 0x7F), .modifiers = modifiers,
          .frame = frame, .down = static_cast<std::uint8_t>(down ? 1 : 0), .extended = bank_of(extended),
          .repeat = e.repeat});
}

std::uint16_t KeyInput::is_down(std::uint8_t scan, std::uint8_t extended) const {
    return keys_[bank_of(extended)][scan & 0x7F].repeat;
}

void KeyInput::auto_repeat(std::uint32_t now) {
    for (std::uint8_t bank = 0; bank < 2; ++bank) {
        for (std::size_t scan = 0; scan < bank_size; ++scan) {
            Entry& e = keys_[bank][scan];
            // Unsigned 32-bit on purpose: the kernel's frame count wraps the same way.
            if (e.repeat == 0 || e.press_frame + repeat_delay_ > now) continue;
            // Counts up from 1 on each call once the delay is reached: with delay 10 and a press
            // at frame 100, calls at 110 and 111 send repeats 2 and 3.
            ++e.repeat;
            send({.character = 0, .scan = static_cast<std::uint8_t>(scan), .modifiers = modifiers_, .frame = now,
                  .down = 1, .extended = bank, .repeat = e.repeat});
        }
    }
}

void KeyInput::clear() {
    keys_ = {};
    held_ = 0;
}

}  // namespace halvrost
