#pragma once
// Which keys are held and since which kernel frame, in two banks (ordinary and extended) of 128
// PC scan codes; every change and every auto-repeat goes to one hook as a GameKeyEvent.

#include <array>
#include <cstdint>
#include <functional>

#include "world/player/game_key_event.h"

namespace halvrost {

class KeyInput {
public:
    // Kernel frames from a press to its first auto-repeat while playing.
    static constexpr std::uint32_t play_repeat_delay = 10;
    // The same while the title or in-game menu is open.
    static constexpr std::uint32_t menu_repeat_delay = 20;

    // Records a press or release and sends its event. Only the low 7 bits of `scan` and the low
    // bit of `extended` (the bank) count. A press of a held key is ignored (the
    // window system's own repeats); a release never takes the held count below 0.
    void key(std::uint8_t scan, std::uint8_t extended, bool down, std::uint16_t modifiers, std::uint8_t character,
             std::uint32_t frame);
    // The key's repeat count: 0 while up, any other value while held.
    std::uint16_t is_down(std::uint8_t scan, std::uint8_t extended) const;
    // Sends one more repeat for every key held for at least the repeat delay at frame `now`.
    void auto_repeat(std::uint32_t now);
    // Lets go of every key without sending anything; the modifier word, delay and hook stay.
    void clear();

    std::uint16_t held() const { return held_; }
    std::uint16_t modifiers() const { return modifiers_; }
    std::uint32_t repeat_delay() const { return repeat_delay_; }
    void set_repeat_delay(std::uint32_t frames) { repeat_delay_ = frames; }

    // The receiver of every event; may be empty.
    std::function<void(const GameKeyEvent&)> hook;

private:
    struct Entry {
        std::uint32_t press_frame = 0;
        std::uint16_t repeat = 0;
    };
    static constexpr std::size_t bank_size = 128;

    static std::uint8_t bank_of(std::uint8_t extended) { return extended & 1; }
    Entry& entry(std::uint8_t scan, std::uint8_t extended) { return keys_[bank_of(extended)][scan & 0x7F]; }
    void send(const GameKeyEvent& event) const {
        if (hook) hook(event);
    }

    std::array<std::array<Entry, bank_size>, 2> keys_{};
    std::uint16_t modifiers_ = 0;
    std::uint16_t held_ = 0;
    std::uint32_t repeat_delay_ = play_repeat_delay;
};

}  // namespace halvrost
