/*
 * Implements the stack's out-of-line moves and its two errors. Each push first works out the
 * lowered sp through one checked routine, writes the bytes, and only then stores sp. A push that
 * throws therefore leaves sp as it was.
 */
#include "usecode/uc_stack.h"

#include <algorithm>
#include <cstring>

#include "usecode/uc_error.h"

namespace halvrost {

void throw_stack_access() { throw ScriptError("usecode stack: access out of range"); }
void throw_stack_sp() { throw ScriptError("usecode stack: sp out of range"); }

std::uint16_t UCStack::lowered_sp(std::uint64_t n) const {
    // Also rejects an sp already past the end. With sp 4096 and n 4097 the check throws, so the
    // subtraction cannot wrap.
    if (n > sp || sp > size) throw_stack_sp();
    return static_cast<std::uint16_t>(sp - n);
}

void UCStack::write_stack_bytes(std::uint32_t offset, ByteSpan bytes) {
    std::uint8_t* destination = at(offset, bytes.size());
    // The source may overlap this stack.
    if (!bytes.empty()) std::memmove(destination, bytes.data(), bytes.size());
}

ByteSpan UCStack::stack_bytes(std::uint32_t offset, std::uint32_t n) const { return {at(offset, n), n}; }

ByteSpan UCStack::stack_view(std::uint32_t n) const { return stack_bytes(sp, n); }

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
    // Summed in 32 bits. A count of 0xFFFFFFFE wraps the sum to sp − 2; when sp is below 2 the sum
    // wraps to a huge value and is rejected.
    const std::uint32_t new_sp = static_cast<std::uint32_t>(sp) + n;
    if (new_sp > size) throw_stack_sp();
    sp = static_cast<std::uint16_t>(new_sp);
}

}  // namespace halvrost
