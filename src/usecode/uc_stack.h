#pragma once
// The 4096-byte stack of one script. It grows toward offset 0; sp 4096 means empty. Every access
// is bounds-checked: reads and writes throw "usecode stack: access out of range", moves of sp
// throw "usecode stack: sp out of range". Values are little-endian and may be unaligned.

#include <array>
#include <cstdint>

#include "gamedata/bytes.h"

namespace halvrost {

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

[[noreturn]] void throw_stack_access();
[[noreturn]] void throw_stack_sp();

}  // namespace halvrost
