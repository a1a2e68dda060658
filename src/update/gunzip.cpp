#include <algorithm>

#include "update/checksums.h"
#include "update/inflate.h"

namespace halvrost {

namespace {

namespace gzip {
constexpr std::uint8_t id1 = 0x1F, id2 = 0x8B, method_deflate = 8;
constexpr std::size_t smallest_file = 18;  // 10-byte header, an empty stream's 2 bytes, 8-byte trailer
constexpr std::size_t header_size = 10;
constexpr std::size_t trailer_size = 8;  // CRC-32 and size modulo 2^32, little-endian
constexpr std::size_t header_crc_size = 2;
namespace flag {
constexpr std::uint8_t header_crc = 0x02, extra = 0x04, name = 0x08, comment = 0x10;
}
}  // namespace gzip

// The offset after the zero-terminated text at offset, or no value when it has no end.
std::optional<std::size_t> skip_text(ByteSpan file, std::size_t offset) {
    if (offset >= file.size()) return std::nullopt;
    const auto end = std::find(file.begin() + static_cast<std::ptrdiff_t>(offset), file.end(), 0);
    if (end == file.end()) return std::nullopt;
    return static_cast<std::size_t>(end - file.begin()) + 1;
}

// Where the compressed data starts, or no value for a damaged header.
std::optional<std::size_t> data_start(ByteSpan file) {
    const std::uint8_t flags = file[3];
    std::optional<std::size_t> offset = gzip::header_size;
    if ((flags & gzip::flag::extra) != 0) offset = *offset + 2 + read_u16(file, gzip::header_size);
    if ((flags & gzip::flag::name) != 0) offset = skip_text(file, *offset);
    if (offset && (flags & gzip::flag::comment) != 0) offset = skip_text(file, *offset);
    if (offset && (flags & gzip::flag::header_crc) != 0) offset = *offset + gzip::header_crc_size;
    if (!offset || *offset > file.size() || file.size() - *offset < gzip::trailer_size) return std::nullopt;
    return offset;
}

}  // namespace

std::optional<Bytes> gunzip(ByteSpan file, std::uint64_t largest_output) {
    if (file.size() < gzip::smallest_file || file[0] != gzip::id1 || file[1] != gzip::id2 ||
        file[2] != gzip::method_deflate)
        return std::nullopt;
    const auto start = data_start(file);
    if (!start) return std::nullopt;
    auto inflated = inflate(file.subspan(*start), largest_output);
    if (!inflated) return std::nullopt;
    const std::size_t trailer = *start + inflated->bytes_used;
    if (file.size() - trailer < gzip::trailer_size) return std::nullopt;
    if (read_u32(file, trailer) != crc32(inflated->output) ||
        read_u32(file, trailer + 4) != static_cast<std::uint32_t>(inflated->output.size()))
        return std::nullopt;
    return std::move(inflated->output);
}

}  // namespace halvrost
