#pragma once
// Mouse buttons and motion on their way to the avatar's mouse control: a press is held back for
// 12 daemon steps (60 per second) so that a second press can make it a double click, and the
// resulting events wait in a queue of at most 10 until the Game's tick reads them. Pointer
// motion is kept apart and only the latest is delivered, after the queue has run dry.

#include <array>
#include <cstdint>
#include <deque>
#include <optional>

namespace halvrost {

namespace mouse_event_type {
inline constexpr std::uint8_t press = 1;
inline constexpr std::uint8_t double_click = 2;
inline constexpr std::uint8_t release = 3;
inline constexpr std::uint8_t motion = 4;
}  // namespace mouse_event_type

namespace mouse_code {
inline constexpr std::uint8_t motion = 1;
inline constexpr std::uint8_t left_press = 2;
inline constexpr std::uint8_t left_release = 4;
inline constexpr std::uint8_t right_press = 8;
inline constexpr std::uint8_t right_release = 16;
inline constexpr std::uint8_t both_pressed = 42;
}  // namespace mouse_code

// What MouseEvent::control_kind answers.
namespace mouse_kind {
inline constexpr std::uint16_t left = 2;
inline constexpr std::uint16_t right = 4;
inline constexpr std::uint16_t motion = 8;
inline constexpr std::uint16_t other = 256;
}  // namespace mouse_kind

struct MouseEvent {
    std::uint8_t type = 0;      // mouse_event_type
    std::uint8_t code = 0;      // mouse_code
    std::uint16_t buttons = 0;  // held buttons: bit 0 left, bit 1 right
    std::int32_t x = 0, y = 0;  // pointer on the 640 x 480 screen

    // The kind the avatar's mouse control dispatches on, from the low 7 bits of `code`.
    std::uint16_t control_kind() const;
    bool operator==(const MouseEvent&) const = default;
};
static_assert(sizeof(MouseEvent) == 12);

class MouseInput {
public:
    static constexpr std::size_t queue_limit = 10;
    // A held-back press is delivered on the step after this many.
    static constexpr std::uint32_t double_click_steps = 12;

    // A press or release of button 0 (left) or 1 (right; any other number counts as right).
    void button_down(std::uint8_t button, std::int32_t x, std::int32_t y, std::uint16_t buttons);
    void button_up(std::uint8_t button, std::int32_t x, std::int32_t y, std::uint16_t buttons);
    // Keeps only the latest motion.
    void moved(std::int32_t x, std::int32_t y, std::uint16_t buttons);
    // The oldest queued event; with the queue empty the pending motion, once; else nothing.
    std::optional<MouseEvent> pop_event();
    // One daemon step: delivers the presses held back for long enough.
    void step();
    // Back to the start: nothing held back, queued or pending.
    void reset();

    std::size_t queued() const { return queue_.size(); }

private:
    struct Slot {
        MouseEvent press;
        std::uint32_t steps = 0;
        MouseEvent release;
        bool release_pending = false;
        bool holding = false;
    };

    static std::size_t slot_of(std::uint8_t button) { return button == 0 ? 0 : 1; }
    void enqueue(const MouseEvent& event);

    std::array<Slot, 2> slots_{};
    std::deque<MouseEvent> queue_;
    MouseEvent motion_;
    bool motion_pending_ = false;
};

}  // namespace halvrost
