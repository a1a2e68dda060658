#pragma once
// A 64-bit FNV-1a hash of a picture's pixels: a drawing compared with a stored checksum.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvrost::testing {

inline std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

// A file's bytes told by their count and hash: large files compared without printing them whole
// when they differ.
inline std::string size_and_hash(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) hash = (hash ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
    return std::to_string(bytes.size()) + " bytes, hash " + std::to_string(hash);
}

}  // namespace halvrost::testing
