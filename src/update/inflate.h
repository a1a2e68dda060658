#pragma once
// The DEFLATE (RFC 1951) and gzip (RFC 1952) decoders of the package readers. Both decode a whole
// buffer at once, never let the output grow past the caller's cap, and give no value on any failure
// (bad codes, a distance beyond the output, running out of input, the cap reached).

#include <cstddef>
#include <cstdint>
#include <optional>

#include "gamedata/bytes.h"

namespace halvrost {

struct Inflated {
    Bytes output{};
    // Whole input bytes up to and including the last one that held a bit of the stream.
    std::size_t bytes_used = 0;
};

// Decodes a raw DEFLATE stream up to its final block. Incomplete Huffman codes are accepted;
// over-subscribed ones fail.
std::optional<Inflated> inflate(ByteSpan compressed, std::uint64_t largest_output);

// Decodes the first member of a gzip file; its CRC-32 and size (modulo 2^32) must match. The header
// CRC is skipped, not checked, and anything after the first member is ignored.
std::optional<Bytes> gunzip(ByteSpan file, std::uint64_t largest_output);

}  // namespace halvrost
