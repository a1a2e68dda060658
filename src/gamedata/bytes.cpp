#include "gamedata/bytes.h"

namespace halvrost {

void throw_read_past_end() { throw ReadPastEnd(); }

namespace {

// The `width` bytes at offset, checked once: every reader of the data layer passes here, often
// tens of thousands of times per file, so the bytes are then combined without further checks.
const std::uint8_t* checked_at(ByteSpan data, std::uint64_t offset, unsigned width) {
    if (offset > data.size() || data.size() - offset < width) throw_read_past_end();
    return data.data() + offset;
}

std::uint32_t byte_at(const std::uint8_t* p, unsigned i) { return std::uint32_t{p[i]} << (8 * i); }

}  // namespace

std::uint8_t read_u8(ByteSpan data, std::uint64_t offset) { return *checked_at(data, offset, 1); }

std::uint16_t read_u16(ByteSpan data, std::uint64_t offset) {
    const std::uint8_t* p = checked_at(data, offset, 2);
    return static_cast<std::uint16_t>(byte_at(p, 0) | byte_at(p, 1));
}

std::uint32_t read_u24(ByteSpan data, std::uint64_t offset) {
    const std::uint8_t* p = checked_at(data, offset, 3);
    return byte_at(p, 0) | byte_at(p, 1) | byte_at(p, 2);
}

std::uint32_t read_u32(ByteSpan data, std::uint64_t offset) {
    const std::uint8_t* p = checked_at(data, offset, 4);
    return byte_at(p, 0) | byte_at(p, 1) | byte_at(p, 2) | byte_at(p, 3);
}
std::int8_t read_i8(ByteSpan data, std::uint64_t offset) { return static_cast<std::int8_t>(read_u8(data, offset)); }
std::int16_t read_i16(ByteSpan data, std::uint64_t offset) { return static_cast<std::int16_t>(read_u16(data, offset)); }
std::int32_t read_i32(ByteSpan data, std::uint64_t offset) { return static_cast<std::int32_t>(read_u32(data, offset)); }

ByteSpan read_span(ByteSpan data, std::uint64_t offset, std::uint64_t n) {
    if (offset > data.size() || data.size() - offset < n) throw_read_past_end();
    return data.subspan(offset, n);
}

void append_u8(Bytes& out, std::uint8_t value) { out.push_back(value); }

void append_u16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void append_u24(Bytes& out, std::uint32_t value) {
    for (int i = 0; i < 3; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void append_u32(Bytes& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void append_bytes(Bytes& out, ByteSpan bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

namespace {

// Out of line, as for reading, so that the check below is inlined into each writer: a saved game
// writes every field of every slot through it.
[[noreturn]] void throw_write_past_end() { throw std::out_of_range("write past end of data"); }

// The `width` bytes at offset, checked once, as for reading.
std::uint8_t* checked_out(std::span<std::uint8_t> out, std::size_t offset, unsigned width) {
    if (offset > out.size() || out.size() - offset < width) throw_write_past_end();
    return out.data() + offset;
}

}  // namespace

void put_u16(Bytes& out, std::size_t offset, std::uint16_t value) {
    std::uint8_t* p = checked_out(out, offset, 2);
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
}

void put_u32(Bytes& out, std::size_t offset, std::uint32_t value) {
    std::uint8_t* p = checked_out(out, offset, 4);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace halvrost
