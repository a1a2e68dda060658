#pragma once
// DEFLATE and gzip data for the package readers: zlib's output with chosen settings, and hand-made
// streams that zlib never writes (damaged codes, the longest copy).

#include <cstdint>
#include <string>

#include "gamedata/bytes.h"

namespace halvrost::sample {

struct DeflateSettings {
    int level = 6;         // 0..9
    int window_bits = 15;  // 9..15 (written as a raw stream)
    int mem_level = 8;     // 1..9
    int strategy = 0;      // Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE or Z_FIXED
};

// Text-like bytes with runs of 258, repeats and random stretches, so that a compressor uses every
// kind of code; the same seed gives the same bytes.
Bytes compressible_bytes(std::size_t size, std::uint32_t seed);

// A raw DEFLATE stream of data made by zlib.
Bytes zlib_deflate(ByteSpan data, const DeflateSettings& settings = {});

struct GzipOptions {
    int level = 6;
    std::string name{};     // FNAME when not empty
    Bytes extra{};          // FEXTRA when not empty
    std::string comment{};  // FCOMMENT when not empty
    bool header_crc = false;
    Bytes trailing{};         // bytes after the member
    bool wrong_size = false;  // ISIZE one too large
};

// A gzip file of one member made by zlib.
Bytes gzip_file(ByteSpan data, const GzipOptions& options = {});

enum class HandmadeDeflate {
    incomplete_literal_code,  // decodes to "aa" with a literal/length code that leaves codes unused
    over_subscribed_code,     // three literal/length codes of one bit
    hlit_287,                 // a dynamic header with 287 literal/length codes
    hdist_31,                 // a dynamic header with 31 distance codes
    repeat_without_previous,  // a code-length repeat (16) as the first length
    distance_beyond_output,   // one literal, then a copy from 2 bytes back
    longest_copy,             // 32768 stored bytes, then a 258-byte copy from 32768 bytes back
};

Bytes handmade_deflate(HandmadeDeflate kind);

// What handmade_deflate(longest_copy) decodes to.
Bytes longest_copy_output();

}  // namespace halvrost::sample
