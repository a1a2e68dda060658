/*
 * Parses a PNG byte buffer chunk by chunk, checking each chunk's CRC and collecting the header
 * fields, the palette and the joined IDAT payload. That payload goes to read_zlib_stored, which
 * walks its stored deflate blocks, checks each length against its complement, and checks the
 * trailing Adler-32. Both checksums are recomputed by the local bit-by-bit functions, not by a
 * library. Most checks are non-fatal gtest expectations, so one bad file can report several
 * failures and still return what could be read.
 */
#include "png_reader.h"

#include <gtest/gtest.h>

namespace halvrost::testing {

namespace {

// Reads four bytes at `at` as a big-endian value, the byte order of PNG lengths, CRCs and the zlib
// Adler-32; the caller must keep at+3 inside the span.
std::uint32_t be32(ByteSpan bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]);
}

// Bit by bit, as the PNG standard's sample code defines it.
std::uint32_t slow_crc32(ByteSpan bytes) {
    // The register starts at all ones and is inverted at the end, and bits are shifted out low bit
    // first, so the result matches the CRC stored after each chunk.
    std::uint32_t c = 0xFFFFFFFF;
    for (const std::uint8_t byte : bytes) {
        c ^= byte;
        for (int bit = 0; bit < 8; ++bit) c = (c >> 1) ^ ((c & 1) != 0 ? 0xEDB88320u : 0u);
    }
    return ~c;
}

std::uint32_t slow_adler32(ByteSpan bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : bytes) {
        // Reducing modulo 65521 on every byte keeps a and b small. For "abc", a goes 98, 196, 295
        // and b goes 98, 294, 589, giving 589 << 16 | 295.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

}  // namespace

ZlibContent read_zlib_stored(ByteSpan stream) {
    ZlibContent out;
    // Eleven bytes is the shortest stream: two header bytes, a five-byte header for an empty
    // block, and the four-byte Adler-32.
    EXPECT_GE(stream.size(), 2u + 5u + 4u);
    if (stream.size() < 11) return out;
    EXPECT_EQ(stream[0], 0x78);
    EXPECT_EQ(stream[1], 0x01);
    std::size_t at = 2;
    for (bool last = false; !last;) {
        if (at + 5 > stream.size()) {
            ADD_FAILURE() << "stored block header past the end at " << at;
            return out;
        }
        EXPECT_EQ(stream[at] & ~1u, 0u) << "not a stored block at " << at;
        last = (stream[at] & 1) != 0;
        // LEN and NLEN are little-endian, unlike the Adler-32. For "abc", LEN is 3 and NLEN is
        // 0xFFFC, its ones' complement.
        const std::size_t length = stream[at + 1] | stream[at + 2] << 8;
        const std::size_t complement = stream[at + 3] | stream[at + 4] << 8;
        EXPECT_EQ(length ^ 0xFFFF, complement);
        at += 5;
        if (at + length > stream.size()) {
            ADD_FAILURE() << "stored block past the end at " << at;
            return out;
        }
        out.blocks.push_back({last, length});
        out.data.insert(out.data.end(), stream.begin() + at, stream.begin() + at + length);
        at += length;
    }
    // Exactly four bytes must follow the final block; the checksum is read only when they are
    // present, so a short stream fails without reading past the end.
    EXPECT_EQ(at + 4, stream.size());
    if (at + 4 <= stream.size()) {
        EXPECT_EQ(be32(stream, at), slow_adler32(out.data));
    }
    return out;
}

PngContent read_png(ByteSpan file) {
    PngContent png;
    const Bytes signature{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    EXPECT_TRUE(file.size() >= 8 && std::equal(signature.begin(), signature.end(), file.begin()));
    Bytes image_stream;
    std::size_t at = 8;
    // Each chunk takes 12 bytes besides its data: length, type and CRC. A leftover too short for
    // that, or a length running past the end, stops the loop and is reported after it.
    while (at + 12 <= file.size()) {
        const std::uint32_t length = be32(file, at);
        if (at + 12 + length > file.size()) break;
        const ByteSpan type_and_data = file.subspan(at + 4, 4 + length);
        const ByteSpan data = type_and_data.subspan(4);
        const std::string type(type_and_data.begin(), type_and_data.begin() + 4);
        // The CRC covers the type and the data but not the length field.
        EXPECT_EQ(be32(file, at + 8 + length), slow_crc32(type_and_data)) << type;
        png.chunk_types.push_back(type);
        if (type == "IHDR") {
            EXPECT_EQ(length, 13u);
            png.width = be32(data, 0);
            png.height = be32(data, 4);
            EXPECT_EQ(data[8], 8);
            png.colour_type = data[9];
            EXPECT_EQ(data[10] | data[11] | data[12], 0);
        } else if (type == "PLTE") {
            png.palette.assign(data.begin(), data.end());
        } else if (type == "IDAT") {
            // The zlib stream may be split across several IDAT chunks, so their data is joined
            // before it is read.
            image_stream.insert(image_stream.end(), data.begin(), data.end());
        }
        at += 12 + length;
    }
    EXPECT_EQ(at, file.size()) << "bytes after the last whole chunk";
    const ZlibContent image = read_zlib_stored(image_stream);
    png.blocks = image.blocks;
    // Colour type 2 takes three bytes a pixel, and any other type takes one. Each row also has a
    // leading filter byte, so a 2×1 indexed image needs (2+1)×1 = 3 bytes.
    const std::size_t row_bytes = png.width * (png.colour_type == 2 ? 3u : 1u);
    EXPECT_EQ(image.data.size(), (row_bytes + 1) * png.height);
    // Only whole rows are copied, so data shorter than the header promises fails the size check
    // without reading past the end.
    for (std::size_t row = 0; (row + 1) * (row_bytes + 1) <= image.data.size(); ++row) {
        const auto start = image.data.begin() + static_cast<std::ptrdiff_t>(row * (row_bytes + 1));
        EXPECT_EQ(*start, 0) << "filter of row " << row;
        png.samples.insert(png.samples.end(), start + 1, start + 1 + static_cast<std::ptrdiff_t>(row_bytes));
    }
    return png;
}

}  // namespace halvrost::testing
