#pragma once
// A 64-bit FNV-1a hash of a picture's pixels: a drawing compared with a stored checksum.

#include <cstdint>
#include <vector>

namespace halvrost::testing {

inline std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

}  // namespace halvrost::testing
