#pragma once
// The default key of each of the 26 key actions, shared by the settings file and the keyboard layer.

#include <array>
#include <cstdint>

namespace halvrost {

// A binding code is a PC scan code with 128 added for an extended key (1 to 255), or 257 to 261
// for a mouse button; 0 means the action has no single key of its own. Slots are in action order,
// "MOVE FORWARD" to "DETONATE BOMB"; slots 8 to 14 are combinations with a modifier and so 0.
inline constexpr std::size_t key_binding_count = 26;
inline constexpr std::array<std::uint32_t, key_binding_count> default_key_bindings = {
    200, 208, 203, 205, 57, 42, 29, 56, 0, 0, 0, 0, 0, 0, 0, 15, 16, 17, 23, 24, 22, 50, 31, 28, 38, 48};

}  // namespace halvrost
