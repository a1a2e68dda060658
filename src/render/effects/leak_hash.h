#pragma once
// The hashes and the value noise of the barrel leaks. All hash arithmetic is on u32 and wraps, so
// the same events give the same oil on every machine; the noise takes and gives f32.

#include <cstdint>

#include "render/effects/effect_random.h"

namespace halvrost {

// A hash of an index under a salt and a seed.
std::uint32_t leak_hash(std::uint32_t k, std::uint32_t salt, std::uint32_t seed);

// A hash of a value under a salt.
std::uint32_t mix_salt(std::uint32_t h, std::uint32_t salt);

// The low 16 bits, and bits 8..23, as a fraction 0..1.
double unit16(std::uint32_t h);
double unit16_8(std::uint32_t h);

// Advances a random state and returns the new state.
std::uint32_t next_random(std::uint32_t& state);

// Smooth value noise 0..1 over the plane; `seed` shifts the lattice in x. The tables are built
// once, on first use.
float leak_noise(float x, float y, std::uint32_t seed);

}  // namespace halvrost
