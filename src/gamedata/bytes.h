#pragma once
// Byte buffers and the one bounds-checked little-endian reader every data reader uses.

#include <cstdint>
#include <span>
#include <vector>

namespace halvrost {

using Bytes = std::vector<std::uint8_t>;

// A view of bytes owned elsewhere. A null data pointer means "absent"; a non-null pointer with
// length 0 is a present, empty run (Flex entries keep that difference).
using ByteSpan = std::span<const std::uint8_t>;

inline bool is_present(ByteSpan span) { return span.data() != nullptr; }

// Reads at a byte offset; every read past the end throws
// std::out_of_range("read past end of data"). Offsets are 64-bit so that offset + width never wraps.
std::uint8_t read_u8(ByteSpan data, std::uint64_t offset);
std::uint16_t read_u16(ByteSpan data, std::uint64_t offset);
std::uint32_t read_u24(ByteSpan data, std::uint64_t offset);
std::uint32_t read_u32(ByteSpan data, std::uint64_t offset);
std::int8_t read_i8(ByteSpan data, std::uint64_t offset);
std::int16_t read_i16(ByteSpan data, std::uint64_t offset);
std::int32_t read_i32(ByteSpan data, std::uint64_t offset);
// The n bytes at offset, checked the same way.
ByteSpan read_span(ByteSpan data, std::uint64_t offset, std::uint64_t n);

[[noreturn]] void throw_read_past_end();

// A reading position over a span, for records read front to back.
class ByteReader {
public:
    explicit ByteReader(ByteSpan data, std::uint64_t position = 0) : data_(data), position_(position) {}

    std::uint8_t u8() { return advance(read_u8(data_, position_), 1); }
    std::uint16_t u16() { return advance(read_u16(data_, position_), 2); }
    std::uint32_t u24() { return advance(read_u24(data_, position_), 3); }
    std::uint32_t u32() { return advance(read_u32(data_, position_), 4); }
    std::int8_t i8() { return advance(read_i8(data_, position_), 1); }
    std::int16_t i16() { return advance(read_i16(data_, position_), 2); }
    std::int32_t i32() { return advance(read_i32(data_, position_), 4); }
    ByteSpan bytes(std::uint64_t n) { return advance(read_span(data_, position_, n), n); }
    void skip(std::uint64_t n) { advance(read_span(data_, position_, n), n); }

    std::uint64_t position() const { return position_; }
    std::uint64_t remaining() const { return position_ < data_.size() ? data_.size() - position_ : 0; }
    bool at_end() const { return remaining() == 0; }

private:
    template <typename T>
    T advance(T value, std::uint64_t width) {
        position_ += width;
        return value;
    }

    ByteSpan data_;
    std::uint64_t position_;
};

// Little-endian writers for building files (saved games, mod maps, the sample data).
void append_u8(Bytes& out, std::uint8_t value);
void append_u16(Bytes& out, std::uint16_t value);
void append_u24(Bytes& out, std::uint32_t value);
void append_u32(Bytes& out, std::uint32_t value);
void append_bytes(Bytes& out, ByteSpan bytes);
// Overwrite in place; the bytes must already exist, else std::out_of_range "write past end of data"
// and nothing is written.
void put_u16(Bytes& out, std::size_t offset, std::uint16_t value);
void put_u32(Bytes& out, std::size_t offset, std::uint32_t value);

}  // namespace halvrost
