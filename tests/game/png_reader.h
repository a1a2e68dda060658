#pragma once
// A reader of exactly the PNG files the capture writer makes (stored deflate blocks, filter 0,
// 8-bit samples), written separately from the writer so the tests compare against the standard,
// not against the writer's own code. It checks every CRC, the zlib header and the Adler-32, and
// fails the test through gtest assertions on anything else.

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost::testing {

struct StoredBlock {
    bool last;
    std::size_t length;
};

// The stored blocks of a zlib stream and the data they hold.
struct ZlibContent {
    std::vector<StoredBlock> blocks;
    Bytes data;
};

struct PngContent {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t colour_type = 0;
    Bytes palette;                   // PLTE data, empty without one
    std::vector<StoredBlock> blocks;  // of the IDAT stream
    Bytes samples;                   // the rows without their filter bytes
    std::vector<std::string> chunk_types;
};

ZlibContent read_zlib_stored(ByteSpan stream);
PngContent read_png(ByteSpan file);

}  // namespace halvrost::testing
