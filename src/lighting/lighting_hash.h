#pragma once
// The lighting's integer hash, for flicker and jitter that look random but repeat exactly.

#include <cstdint>

namespace halvrost {

// The hash's steps on a 32-bit unsigned value, or on every lane of a vector of them.
template <typename Unsigned32>
constexpr Unsigned32 lighting_hash_steps(Unsigned32 x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    return x;
}

constexpr std::uint32_t lighting_hash(std::uint32_t x) { return lighting_hash_steps(x); }

// The low byte of a hash folded with its high half, as a fraction 0..1.
constexpr float hash_fraction(std::uint32_t h) { return static_cast<float>((h ^ (h >> 16)) & 0xFFu) / 255.0f; }

}  // namespace halvrost
