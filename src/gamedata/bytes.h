#pragma once
// Byte buffers and the one bounds-checked little-endian reader every data reader uses.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace halvrost {

using Bytes = std::vector<std::uint8_t>;

// A view of bytes owned elsewhere. A null data pointer means "absent"; a non-null pointer with
// length 0 is a present, empty run (Flex entries keep that difference).
using ByteSpan = std::span<const std::uint8_t>;

inline bool is_present(ByteSpan span) { return span.data() != nullptr; }

// Damaged data: the bytes end before a read needs them. The text is always "read past end of data";
// callers that treat a short entry as empty catch this type and nothing wider.
class ReadPastEnd : public std::out_of_range {
public:
    ReadPastEnd() : std::out_of_range("read past end of data") {}
};

[[noreturn]] void throw_read_past_end();

namespace bytes_detail {

// The `width` bytes at offset, checked once: every reader of the data layer passes here, often
// tens of thousands of times per file, so the check and the combining of the bytes are inlined
// into each caller and only the throw stays out of line.
inline const std::uint8_t* checked_at(ByteSpan data, std::uint64_t offset, unsigned width) {
    if (offset > data.size() || data.size() - offset < width) throw_read_past_end();
    return data.data() + offset;
}

inline std::uint32_t byte_at(const std::uint8_t* p, unsigned i) { return std::uint32_t{p[i]} << (8 * i); }

}  // namespace bytes_detail

// Reads at a byte offset; every read past the end throws ReadPastEnd. Offsets are 64-bit so that offset + width never wraps.
inline std::uint8_t read_u8(ByteSpan data, std::uint64_t offset) { return *bytes_detail::checked_at(data, offset, 1); }

inline std::uint16_t read_u16(ByteSpan data, std::uint64_t offset) {
    const std::uint8_t* p = bytes_detail::checked_at(data, offset, 2);
    return static_cast<std::uint16_t>(bytes_detail::byte_at(p, 0) | bytes_detail::byte_at(p, 1));
}

inline std::uint32_t read_u24(ByteSpan data, std::uint64_t offset) {
    const std::uint8_t* p = bytes_detail::checked_at(data, offset, 3);
    return bytes_detail::byte_at(p, 0) | bytes_detail::byte_at(p, 1) | bytes_detail::byte_at(p, 2);
}

inline std::uint32_t read_u32(ByteSpan data, std::uint64_t offset) {
    const std::uint8_t* p = bytes_detail::checked_at(data, offset, 4);
    return bytes_detail::byte_at(p, 0) | bytes_detail::byte_at(p, 1) | bytes_detail::byte_at(p, 2) |
           bytes_detail::byte_at(p, 3);
}

inline std::int8_t read_i8(ByteSpan data, std::uint64_t offset) { return static_cast<std::int8_t>(read_u8(data, offset)); }
inline std::int16_t read_i16(ByteSpan data, std::uint64_t offset) {
    return static_cast<std::int16_t>(read_u16(data, offset));
}
inline std::int32_t read_i32(ByteSpan data, std::uint64_t offset) {
    return static_cast<std::int32_t>(read_u32(data, offset));
}

// The n bytes at offset, checked the same way.
inline ByteSpan read_span(ByteSpan data, std::uint64_t offset, std::uint64_t n) {
    if (offset > data.size() || data.size() - offset < n) throw_read_past_end();
    return data.subspan(offset, n);
}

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
inline void append_u8(Bytes& out, std::uint8_t value) { out.push_back(value); }

inline void append_u16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void append_u24(Bytes& out, std::uint32_t value) {
    for (int i = 0; i < 3; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline void append_u32(Bytes& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline void append_bytes(Bytes& out, ByteSpan bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

[[noreturn]] void throw_write_past_end();

namespace bytes_detail {

// The `width` bytes at offset, checked once, as for reading: a saved game writes every field of
// every slot through here.
inline std::uint8_t* checked_out(Bytes& out, std::size_t offset, unsigned width) {
    if (offset > out.size() || out.size() - offset < width) throw_write_past_end();
    return out.data() + offset;
}

}  // namespace bytes_detail

// Overwrite in place; the bytes must already exist, else std::out_of_range "write past end of data"
// and nothing is written.
inline void put_u16(Bytes& out, std::size_t offset, std::uint16_t value) {
    std::uint8_t* p = bytes_detail::checked_out(out, offset, 2);
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void put_u32(Bytes& out, std::size_t offset, std::uint32_t value) {
    std::uint8_t* p = bytes_detail::checked_out(out, offset, 4);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace halvrost
