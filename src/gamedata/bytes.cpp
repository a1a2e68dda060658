#include "gamedata/bytes.h"

#include <stdexcept>

namespace halvrost {

void throw_read_past_end() { throw std::out_of_range("read past end of data"); }

namespace {

// Little-endian unsigned value of `width` bytes at offset.
std::uint32_t read_le(ByteSpan data, std::uint64_t offset, unsigned width) {
    if (offset > data.size() || data.size() - offset < width) throw_read_past_end();
    std::uint32_t value = 0;
    for (unsigned i = 0; i < width; ++i) value |= std::uint32_t{data[offset + i]} << (8 * i);
    return value;
}

}  // namespace

std::uint8_t read_u8(ByteSpan data, std::uint64_t offset) { return static_cast<std::uint8_t>(read_le(data, offset, 1)); }
std::uint16_t read_u16(ByteSpan data, std::uint64_t offset) { return static_cast<std::uint16_t>(read_le(data, offset, 2)); }
std::uint32_t read_u24(ByteSpan data, std::uint64_t offset) { return read_le(data, offset, 3); }
std::uint32_t read_u32(ByteSpan data, std::uint64_t offset) { return read_le(data, offset, 4); }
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

void put_u16(Bytes& out, std::size_t offset, std::uint16_t value) {
    out.at(offset) = static_cast<std::uint8_t>(value);
    out.at(offset + 1) = static_cast<std::uint8_t>(value >> 8);
}

void put_u32(Bytes& out, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace halvrost
