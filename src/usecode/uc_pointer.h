#pragma once
// Script pointers: a u32 whose high word says what it designates (globals, an inline value, a heap
// id) and otherwise names the pid of the script whose stack it points into.

#include <cstdint>

namespace halvrost {

using UCPointer = std::uint32_t;

namespace uc_pointer {

constexpr std::uint16_t global_form = 0xFFFE;
constexpr std::uint16_t immediate_form = 0xFFFC;
constexpr std::uint16_t heap_form = 0xFFFD;

enum class Kind { global, immediate, heap_id, stack };

constexpr UCPointer make(std::uint16_t high, std::uint16_t low) { return (UCPointer{high} << 16) | low; }
constexpr UCPointer global(std::uint16_t offset) { return make(global_form, offset); }
// Read-only: reading yields the value's low byte, then its high byte.
constexpr UCPointer immediate(std::uint16_t value) { return make(immediate_form, value); }
// Designates a string or list; it cannot be read or written through.
constexpr UCPointer heap_id(std::uint16_t id) { return make(heap_form, id); }
constexpr UCPointer stack(std::uint16_t pid, std::uint16_t offset) { return make(pid, offset); }

constexpr std::uint16_t high(UCPointer pointer) { return static_cast<std::uint16_t>(pointer >> 16); }
constexpr std::uint16_t low(UCPointer pointer) { return static_cast<std::uint16_t>(pointer); }

// 0xFFFF is no form of its own: it names a pid like every other unreserved high word.
constexpr Kind kind(UCPointer pointer) {
    switch (high(pointer)) {
    case global_form: return Kind::global;
    case immediate_form: return Kind::immediate;
    case heap_form: return Kind::heap_id;
    default: return Kind::stack;
    }
}

}  // namespace uc_pointer

}  // namespace halvrost
