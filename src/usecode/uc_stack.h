#pragma once
// The 4096-byte stack of one script. It grows toward offset 0; sp 4096 means empty. Every access
// is bounds-checked: reads and writes throw "usecode stack: access out of range", moves of sp
// throw "usecode stack: sp out of range". Values are little-endian and may be unaligned.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "gamedata/bytes.h"

namespace halvrost {

[[noreturn]] void throw_stack_access();
[[noreturn]] void throw_stack_sp();

class UCStack {
public:
    static constexpr std::uint32_t size = 4096;

    std::uint16_t pop16();
    std::uint32_t pop32();
    void push16(std::uint16_t value);
    void push32(std::uint32_t value);
    void push_bytes(ByteSpan bytes);
    void push_zeros(std::uint64_t n);
    // Moves sp up by n, dropping n bytes. The count wraps in 32 bits, so a negated count moves sp
    // down instead.
    void reserve(std::uint32_t n);

    // The n bytes at sp.
    ByteSpan stack_view(std::uint32_t n) const;
    // The n bytes at offset, and n-byte little-endian values there (n = 1, 2 or 4).
    ByteSpan stack_bytes(std::uint32_t offset, std::uint32_t n) const;
    std::uint32_t read_stack(std::uint32_t offset, unsigned n) const;
    void write_stack(std::uint32_t offset, std::uint32_t value, unsigned n);
    // Copies the bytes to offset (the range must lie inside the stack).
    void write_stack_bytes(std::uint32_t offset, ByteSpan bytes);

    std::array<std::uint8_t, size> stack{};
    std::uint16_t sp = size;

private:
    // The first writable byte of a range, after checking that offset + n lies inside the stack.
    std::uint8_t* at(std::uint32_t offset, std::uint64_t n);
    const std::uint8_t* at(std::uint32_t offset, std::uint64_t n) const;
    // sp after moving down by n bytes, checked.
    std::uint16_t lowered_sp(std::uint64_t n) const;
};

inline const std::uint8_t* UCStack::at(std::uint32_t offset, std::uint64_t n) const {
    if (n > size || offset > size - n) throw_stack_access();
    return stack.data() + offset;
}

inline std::uint8_t* UCStack::at(std::uint32_t offset, std::uint64_t n) {
    return const_cast<std::uint8_t*>(static_cast<const UCStack&>(*this).at(offset, n));
}

// The accessors below run for nearly every instruction: they are forced inline, and on a
// little-endian machine a value moves as one load or store.

[[gnu::always_inline]] inline std::uint32_t UCStack::read_stack(std::uint32_t offset, unsigned n) const {
    const std::uint8_t* p = at(offset, n);
    std::uint32_t value = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&value, p, n);
    } else {
        for (unsigned i = 0; i < n; ++i) value |= std::uint32_t{p[i]} << (8 * i);
    }
    return value;
}

[[gnu::always_inline]] inline void UCStack::write_stack(std::uint32_t offset, std::uint32_t value, unsigned n) {
    std::uint8_t* p = at(offset, n);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &value, n);
    } else {
        for (unsigned i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

[[gnu::always_inline]] inline std::uint16_t UCStack::pop16() {
    if (sp > size - 2) throw_stack_access();
    const auto value = static_cast<std::uint16_t>(read_stack(sp, 2));
    sp = static_cast<std::uint16_t>(sp + 2);
    return value;
}

[[gnu::always_inline]] inline std::uint32_t UCStack::pop32() {
    if (sp > size - 4) throw_stack_access();
    const std::uint32_t value = read_stack(sp, 4);
    sp = static_cast<std::uint16_t>(sp + 4);
    return value;
}

[[gnu::always_inline]] inline void UCStack::push16(std::uint16_t value) {
    if (sp < 2 || sp > size) throw_stack_access();
    sp = static_cast<std::uint16_t>(sp - 2);
    write_stack(sp, value, 2);
}

[[gnu::always_inline]] inline void UCStack::push32(std::uint32_t value) {
    if (sp < 4 || sp > size) throw_stack_access();
    sp = static_cast<std::uint16_t>(sp - 4);
    write_stack(sp, value, 4);
}

}  // namespace halvrost
