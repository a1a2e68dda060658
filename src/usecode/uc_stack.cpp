#include "usecode/uc_stack.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace halvrost {

void throw_stack_access() { throw std::runtime_error("usecode stack: access out of range"); }
void throw_stack_sp() { throw std::runtime_error("usecode stack: sp out of range"); }

const std::uint8_t* UCStack::at(std::uint32_t offset, std::uint64_t n) const {
    if (offset > size || size - offset < n) throw_stack_access();
    return stack.data() + offset;
}

std::uint8_t* UCStack::at(std::uint32_t offset, std::uint64_t n) {
    return const_cast<std::uint8_t*>(static_cast<const UCStack&>(*this).at(offset, n));
}

std::uint16_t UCStack::lowered_sp(std::uint64_t n) const {
    if (n > sp || sp > size) throw_stack_sp();
    return static_cast<std::uint16_t>(sp - n);
}

std::uint32_t UCStack::read_stack(std::uint32_t offset, unsigned n) const {
    const std::uint8_t* p = at(offset, n);
    std::uint32_t value = 0;
    for (unsigned i = 0; i < n; ++i) value |= std::uint32_t{p[i]} << (8 * i);
    return value;
}

void UCStack::write_stack(std::uint32_t offset, std::uint32_t value, unsigned n) {
    std::uint8_t* p = at(offset, n);
    for (unsigned i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void UCStack::write_stack_bytes(std::uint32_t offset, ByteSpan bytes) {
    std::uint8_t* destination = at(offset, bytes.size());
    // The source may overlap this stack.
    if (!bytes.empty()) std::memmove(destination, bytes.data(), bytes.size());
}

ByteSpan UCStack::stack_bytes(std::uint32_t offset, std::uint32_t n) const { return {at(offset, n), n}; }

ByteSpan UCStack::stack_view(std::uint32_t n) const { return stack_bytes(sp, n); }

std::uint16_t UCStack::pop16() {
    if (sp > size - 2) throw_stack_access();
    const std::uint16_t value = static_cast<std::uint16_t>(read_stack(sp, 2));
    sp = static_cast<std::uint16_t>(sp + 2);
    return value;
}

std::uint32_t UCStack::pop32() {
    if (sp > size - 4) throw_stack_access();
    const std::uint32_t value = read_stack(sp, 4);
    sp = static_cast<std::uint16_t>(sp + 4);
    return value;
}

void UCStack::push16(std::uint16_t value) {
    if (sp < 2 || sp > size) throw_stack_access();
    sp = static_cast<std::uint16_t>(sp - 2);
    write_stack(sp, value, 2);
}

void UCStack::push32(std::uint32_t value) {
    if (sp < 4 || sp > size) throw_stack_access();
    sp = static_cast<std::uint16_t>(sp - 4);
    write_stack(sp, value, 4);
}

void UCStack::push_bytes(ByteSpan bytes) {
    const std::uint16_t new_sp = lowered_sp(bytes.size());
    write_stack_bytes(new_sp, bytes);
    sp = new_sp;
}

void UCStack::push_zeros(std::uint64_t n) {
    const std::uint16_t new_sp = lowered_sp(n);
    std::fill_n(stack.begin() + new_sp, n, 0);
    sp = new_sp;
}

void UCStack::reserve(std::uint32_t n) {
    const std::uint32_t new_sp = static_cast<std::uint32_t>(sp) + n;
    if (new_sp > size) throw_stack_sp();
    sp = static_cast<std::uint16_t>(new_sp);
}

}  // namespace halvrost
