/*
 * Holds back each button's press in a slot, so that a second press of the same button becomes a
 * double click and a press of the other button becomes one both_pressed event. step() releases a
 * held press to the queue once enough steps have passed, followed by any release that arrived
 * meanwhile. pop_event drains the queue before it hands out the single latest motion. The two
 * slots, the queue and the pending motion are the only state shared between the calls.
 */
#include "world/player/mouse_input.h"

namespace halvrost {

std::uint16_t MouseEvent::control_kind() const {
    // both_pressed has no case here, so control_kind answers other for it.
    switch (code & 0x7F) {
    case mouse_code::motion: return mouse_kind::motion;
    case mouse_code::left_press:
    case mouse_code::left_release: return mouse_kind::left;
    case mouse_code::right_press:
    case mouse_code::right_release: return mouse_kind::right;
    default: return mouse_kind::other;
    }
}

void MouseInput::button_down(std::uint8_t button, std::int32_t x, std::int32_t y, std::uint16_t buttons) {
    const std::size_t index = slot_of(button);
    MouseEvent event{.type = mouse_event_type::press,
                     .code = index == 0 ? mouse_code::left_press : mouse_code::right_press,
                     .buttons = buttons, .x = x, .y = y};
    Slot& slot = slots_[index];
    Slot& other = slots_[1 - index];
    // On a second press during the hold the double click replaces the held press, and a release
    // stored in the slot is never delivered.
    if (slot.holding) {
        event.type = mouse_event_type::double_click;
        enqueue(event);
        slot.holding = false;
    } else if (other.holding) {
        event.code = mouse_code::both_pressed;
        enqueue(event);
        slot.holding = false;
        other.holding = false;
    } else {
        slot = {.press = event, .steps = 0, .release = {}, .release_pending = false, .holding = true};
    }
}

void MouseInput::button_up(std::uint8_t button, std::int32_t x, std::int32_t y, std::uint16_t buttons) {
    const std::size_t index = slot_of(button);
    const MouseEvent event{.type = mouse_event_type::release,
                           .code = index == 0 ? mouse_code::left_release : mouse_code::right_release,
                           .buttons = buttons, .x = x, .y = y};
    Slot& slot = slots_[index];
    // A release during the hold waits for step, so it is delivered after its press.
    if (slot.holding) {
        slot.release = event;
        slot.release_pending = true;
    } else {
        enqueue(event);
    }
}

void MouseInput::moved(std::int32_t x, std::int32_t y, std::uint16_t buttons) {
    motion_ = {.type = mouse_event_type::motion, .code = mouse_code::motion, .buttons = buttons, .x = x, .y = y};
    motion_pending_ = true;
}

std::optional<MouseEvent> MouseInput::pop_event() {
    if (!queue_.empty()) {
        const MouseEvent event = queue_.front();
        queue_.pop_front();
        return event;
    }
    if (!motion_pending_) return std::nullopt;
    motion_pending_ = false;
    return motion_;
}

void MouseInput::step() {
    for (Slot& slot : slots_) {
        if (!slot.holding) continue;
        // steps starts at 0, so the press goes out on the 13th call: counts 0 to 11 skip and 12
        // enqueues.
        if (slot.steps++ != double_click_steps) continue;
        enqueue(slot.press);
        if (slot.release_pending) enqueue(slot.release);
        slot.holding = false;
    }
}

void MouseInput::reset() {
    for (Slot& slot : slots_) slot.holding = false;
    queue_ = {};
    motion_pending_ = false;
}

void MouseInput::enqueue(const MouseEvent& event) {
    // With 10 events waiting, new ones are dropped.
    if (queue_.size() < queue_limit) queue_.push_back(event);
}

}  // namespace halvrost
