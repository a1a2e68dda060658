#pragma once
// The hash and random steps the visual effects share, so that the same events give the same picture
// whatever the world's own generator does. All arithmetic is modulo 2^32.

#include <cmath>
#include <cstdint>

namespace halvrost {

// The 32-bit finaliser of MurmurHash3.
constexpr std::uint32_t fmix32(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

inline constexpr std::uint32_t golden_step = 0x9E3779B9u;
// Multiplier that spreads small indices before they are hashed.
inline constexpr std::uint32_t index_multiplier = 0x27D4EB2Fu;

// One step of an effect's random state: mix(x) = fmix32(x + 0x9E3779B9).
constexpr std::uint32_t mix(std::uint32_t x) { return fmix32(x + golden_step); }

// A hash of an index-like value under a seed.
constexpr std::uint32_t mix2(std::uint32_t a, std::uint32_t seed) { return mix(mix(a) ^ seed); }

// The low 16 or 8 bits of a hash as a fraction 0..1.
constexpr double f16(std::uint32_t h) { return static_cast<double>(h & 0xFFFFu) / 65535.0; }
constexpr double f8(std::uint32_t h) { return static_cast<double>(h & 0xFFu) / 255.0; }

// The integer nearest to x, halves going away from zero.
inline std::int32_t nearest(double x) { return static_cast<std::int32_t>(std::lround(x)); }

// An effect's own random generator: each draw advances the state by mix and yields it.
class EffectRandom {
public:
    explicit EffectRandom(std::uint32_t state) : state_(state) {}
    std::uint32_t draw() { return state_ = mix(state_); }
    std::uint32_t state() const { return state_; }
    void set_state(std::uint32_t state) { state_ = state; }

private:
    std::uint32_t state_;
};

}  // namespace halvrost
