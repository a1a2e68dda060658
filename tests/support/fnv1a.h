#pragma once
// A 64-bit FNV-1a hash of a picture's pixels: a drawing compared with a stored checksum.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace halvrost::testing {

inline std::uint64_t fnv1a(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

// A file's bytes told by their count and hash: large files compared without printing them whole
// when they differ.
inline std::string size_and_hash(std::string_view bytes) {
    const std::uint64_t hash = fnv1a({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    return std::to_string(bytes.size()) + " bytes, hash " + std::to_string(hash);
}

}  // namespace halvrost::testing
