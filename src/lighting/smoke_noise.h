#pragma once
// The fractal value noise that shapes smoke, the glow of liquids and the laser beam, in single
// precision as the shader computes it.

#include <cstdint>

#include "lighting/float4.h"
#include "lighting/lighting_space.h"

namespace halvrost {

// Value noise 0..1: hashed lattice values, smoothly interpolated between the 8 corners of the
// lattice cell around v. All hash arithmetic wraps modulo 2 to the 32, negative corners included.
float noise(const Vec3& v);
// noise() of the points in the four lanes.
Float4 noise4(const Vec3Lanes& v);

// Fractal noise of a point of a puff: 2 octaves range over 0.1..0.9; 3 add finer detail; 4 more.
// seed moves the pattern, time makes it drift upward; feature is the size of its features.
float smoke_noise(const Vec3& p, float seed, float time, float feature, std::int32_t octaves);
// smoke_noise() of the points in the four lanes.
Float4 smoke_noise4(const Vec3Lanes& p, float seed, float time, float feature, std::int32_t octaves);

// hash(x) folded with its high half, the smoke's random draw.
std::uint32_t smoke_hash(std::uint32_t x);
// A hashed value as a fraction 0..1 from its folded low 16 bits.
float smoke_fraction(std::uint32_t h);
// hash(a - b), modulo 2 to the 32.
std::uint32_t smoke_mix(std::uint32_t a, std::uint32_t b);

}  // namespace halvrost
