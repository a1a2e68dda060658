/*
 * Queues a controller's key presses and releases as strokes for take to hand over. Press and
 * release update the held-modifier word before queuing, so each stroke carries the state after
 * itself. For example, pressing left Ctrl gives a stroke whose mods already include both Ctrl
 * bits.
 */
#include "ui/pad_keys.h"

#include <utility>

namespace halvrost {
namespace {

// Only the left-hand, non-extended modifier keys carry bits: those are the ones the actions use.
std::uint16_t modifier_bits(std::uint8_t scan, std::uint8_t ext) {
    if (ext != 0) return 0;
    switch (scan) {
    case pc_scan::left_ctrl: return key_mod::left_ctrl | key_mod::ctrl;
    case pc_scan::left_alt: return key_mod::left_alt | key_mod::alt;
    case pc_scan::left_shift: return key_mod::left_shift;
    default: return 0;
    }
}

}  // namespace

void PadKeys::press(std::uint8_t scan, std::uint8_t ext, std::uint8_t ascii) {
    mods_ |= modifier_bits(scan, ext);
    push(scan, ext, ascii, true);
}

void PadKeys::release(std::uint8_t scan, std::uint8_t ext) {
    // Clears exactly the bits press set for that key, so releasing left Ctrl while left Alt is
    // held leaves the Alt bits.
    mods_ &= static_cast<std::uint16_t>(~modifier_bits(scan, ext));
    push(scan, ext, 0, false);
}

std::vector<KeyStroke> PadKeys::take() { return std::exchange(queue_, {}); }

void PadKeys::push(std::uint8_t scan, std::uint8_t ext, std::uint8_t ascii, bool down) {
    queue_.push_back(
        {.ascii = ascii, .scan = scan, .mods = mods_, .ext = ext, .down = static_cast<std::uint8_t>(down)});
}

}  // namespace halvrost
