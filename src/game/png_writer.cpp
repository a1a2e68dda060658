/*
 * Writes 8-bit PNG files in memory. png_indexed and png_rgb hand samples to png_file, which
 * prefixes each row with a no-filter byte through filtered_rows, wraps the rows in uncompressed
 * zlib stored blocks with an Adler-32 trailer, and places header, palette and image as CRC-checked
 * chunks after the signature. The write_png functions then pass the bytes to write_output_file.
 */
#include "game/png_writer.h"

#include <array>
#include <cassert>

#include "gamedata/file_io.h"
#include "update/checksums.h"

namespace halvrost {

namespace {

constexpr std::array<std::uint8_t, 8> png_signature{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::array<std::uint8_t, 2> zlib_header{0x78, 0x01};
constexpr std::uint32_t adler_modulus = 65521;
// Sums of this many bytes cannot overflow 32 bits before the modulus is taken (zlib's NMAX).
constexpr std::size_t adler_run = 5552;

constexpr std::uint8_t bit_depth = 8;
constexpr std::uint8_t colour_type_rgb = 2;
constexpr std::uint8_t colour_type_indexed = 3;
constexpr std::uint8_t filter_none = 0;

// The image data: each row a filter byte and the row's bytes.
Bytes filtered_rows(ByteSpan samples, std::size_t row_bytes, std::uint32_t height) {
    Bytes rows;
    // There is one filter byte per row: an RGB image 3 pixels wide and 2 high gives 2 × (9 + 1) =
    // 20 bytes.
    rows.reserve((row_bytes + 1) * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        rows.push_back(filter_none);
        const ByteSpan row = samples.subspan(y * row_bytes, row_bytes);
        rows.insert(rows.end(), row.begin(), row.end());
    }
    return rows;
}

Bytes png_file(std::uint32_t width, std::uint32_t height, std::uint8_t colour_type, const Palette* palette,
               ByteSpan samples, std::size_t row_bytes) {
    Bytes header;
    put_be32(header, width);
    put_be32(header, height);
    header.insert(header.end(), {bit_depth, colour_type, 0, 0, 0});  // compression, filter, interlace

    const Bytes image = zlib_stored(filtered_rows(samples, row_bytes, height));
    Bytes file(png_signature.begin(), png_signature.end());
    // Each chunk adds 12 bytes of length, type and CRC around its data, for the three fixed chunks
    // and for PLTE when present.
    file.reserve(file.size() + image.size() + 3 * 12 + header.size() + (palette != nullptr ? palette->size() + 12 : 0));
    put_png_chunk(file, "IHDR", header);
    // PLTE is written only for the indexed form, between IHDR and IDAT.
    if (palette != nullptr) put_png_chunk(file, "PLTE", *palette);
    put_png_chunk(file, "IDAT", image);
    put_png_chunk(file, "IEND", {});
    return file;
}

}  // namespace

void put_be32(Bytes& bytes, std::uint32_t value) {
    // Most significant byte first: 0x01020304 appends 01, 02, 03, 04.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

void put_png_chunk(Bytes& bytes, std::string_view type, ByteSpan data) {
    assert(type.size() == 4);
    put_be32(bytes, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so it starts after the length
    // field.
    const std::size_t checked_from = bytes.size();
    bytes.insert(bytes.end(), type.begin(), type.end());
    bytes.insert(bytes.end(), data.begin(), data.end());
    put_be32(bytes, crc32(ByteSpan(bytes).subspan(checked_from)));
}

std::uint32_t adler32(ByteSpan data) {
    // For the single byte 97, a becomes 98 and b becomes 98, giving 0x00620062; empty data gives
    // 1.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    while (!data.empty()) {
        const std::size_t run = std::min(data.size(), adler_run);
        for (const std::uint8_t byte : data.first(run)) {
            a += byte;
            b += a;
        }
        a %= adler_modulus;
        b %= adler_modulus;
        data = data.subspan(run);
    }
    return (b << 16) | a;
}

Bytes zlib_stored(ByteSpan data) {
    const std::uint32_t checksum = adler32(data);
    Bytes out(zlib_header.begin(), zlib_header.end());
    // Five bytes of block header per block, plus room for the zlib header and the checksum.
    out.reserve(data.size() + data.size() / stored_block_max * 5 + 16);
    for (;;) {
        const std::size_t length = std::min(data.size(), stored_block_max);
        // Empty data still produces one final block of length 0, because the loop always runs at
        // least once.
        const bool last = length == data.size();
        out.push_back(last ? 1 : 0);
        append_u16(out, static_cast<std::uint16_t>(length));
        // Each block's length is followed by its one's complement.
        append_u16(out, static_cast<std::uint16_t>(~length));
        out.insert(out.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(length));
        if (last) break;
        data = data.subspan(length);
    }
    // The Adler-32 of the uncompressed data closes the stream, big-endian.
    put_be32(out, checksum);
    return out;
}

Bytes png_indexed(const Surface8& frame, const Palette& palette) {
    const auto width = static_cast<std::uint32_t>(frame.width);
    const auto height = static_cast<std::uint32_t>(frame.height);
    // One byte per pixel, so a row is width bytes.
    return png_file(width, height, colour_type_indexed, &palette, frame.pixels, width);
}

Bytes png_rgb(std::uint32_t width, std::uint32_t height, ByteSpan pixels) {
    assert(pixels.size() == std::size_t{width} * height * 3);
    return png_file(width, height, colour_type_rgb, nullptr, pixels, std::size_t{width} * 3);
}

void write_png_indexed(const std::filesystem::path& path, const Surface8& frame, const Palette& palette) {
    write_output_file(path, png_indexed(frame, palette));
}

void write_png_rgb(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height, ByteSpan pixels) {
    write_output_file(path, png_rgb(width, height, pixels));
}

}  // namespace halvrost
