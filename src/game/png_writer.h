#pragma once
// The PNG pictures of capture runs: an 8-bit frame with its palette (colour type 3) or RGB
// pixels (colour type 2), 8 bits per sample, no interlace. The file is built whole in memory:
// each row is filter byte 0 and the row's samples, held in stored (uncompressed) deflate blocks
// of a zlib stream, so no compression library is needed.
//
// Failure: "cannot write " + path when the file cannot be written in full, with the reason after
// it when the name is refused (write_output_file: a folder, a block device, a socket, a file that
// cannot be written in place; a link at the name is replaced, not followed; a device, a FIFO or
// one of the program's own descriptors there is written into).

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "gamedata/bytes.h"
#include "gamedata/palette.h"
#include "gamedata/surface8.h"

namespace halvrost {

// The longest stored deflate block.
inline constexpr std::size_t stored_block_max = 65535;

// Appends the value most significant byte first.
void put_be32(Bytes& bytes, std::uint32_t value);

// Appends one chunk: data length (big-endian), the 4-character type, the data, and the CRC-32
// of type and data (big-endian).
void put_png_chunk(Bytes& bytes, std::string_view type, ByteSpan data);

// Adler-32 of zlib: a from 1 and b from 0, both modulo 65,521; the value is b * 65,536 + a.
std::uint32_t adler32(ByteSpan data);

// A zlib stream of the data: header 78 01, stored blocks of at most stored_block_max bytes (the
// last one marked final; no data gives one empty final block), then the Adler-32 big-endian.
Bytes zlib_stored(ByteSpan data);

// The whole file of an indexed picture: one palette index per pixel, the 256 colours as PLTE.
Bytes png_indexed(const Surface8& frame, const Palette& palette);
// The whole file of an RGB picture. `pixels` holds width * height * 3 bytes (red, green, blue per
// pixel, rows from the top); width and height are at least 1.
Bytes png_rgb(std::uint32_t width, std::uint32_t height, ByteSpan pixels);

// The files above, written through write_output_file.
void write_png_indexed(const std::filesystem::path& path, const Surface8& frame, const Palette& palette);
void write_png_rgb(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height, ByteSpan pixels);

}  // namespace halvrost
