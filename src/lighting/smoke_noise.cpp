#include "lighting/smoke_noise.h"

#include "lighting/float4.h"
#include "lighting/lighting_hash.h"

namespace halvrost {

namespace {

// The lattice hash of four corners, as lattice values 0..1.
Float4 lattice4(Uint4 corners) {
    Uint4 h = lighting_hash_steps(corners);
    h ^= h >> 16;
    return __builtin_convertvector(reinterpret_cast<Int4>(h & 0xFFFFFFu), Float4) / splat(16777215.0f);
}

// noise() of the point in lanes 0 to 2.
float noise_of(Float4 p) {
    const Float4 floored = floor4(p);
    Float4 t = p - floored;
    t = t * t * (splat(3.0f) - splat(2.0f) * t);
    // Lattice coordinates; far-off or broken values are pinned so the conversion stays defined.
    const Float4 pinned = lower(higher(select4(floored == floored, floored, splat(0.0f)), splat(-1.0e9f)), splat(1.0e9f));
    constexpr Uint4 primes{73856093u, 19349663u, 83492791u, 0u};
    const Uint4 low = reinterpret_cast<Uint4>(__builtin_convertvector(pinned, Int4)) * primes;
    const Uint4 high = low + primes;  // the corners one further on each axis
    // Lanes: (y, z), (y + 1, z), (y, z + 1), (y + 1, z + 1); then x or x + 1 on top.
    const Uint4 yz = __builtin_shufflevector(low, high, 1, 5, 1, 5) ^ __builtin_shufflevector(low, high, 2, 2, 6, 6);
    const Float4 near_x = lattice4(yz ^ low[0]);
    const Float4 far_x = lattice4(yz ^ high[0]);
    // Interpolated along x first, then y, then z.
    const Float4 along_x = near_x + (far_x - near_x) * t[0];
    const Float4 y0 = __builtin_shufflevector(along_x, along_x, 0, 2, 0, 2);
    const Float4 y1 = __builtin_shufflevector(along_x, along_x, 1, 3, 1, 3);
    const Float4 along_y = y0 + (y1 - y0) * t[1];
    return along_y[0] + (along_y[1] - along_y[0]) * t[2];
}

}  // namespace

std::uint32_t smoke_hash(std::uint32_t x) {
    const std::uint32_t h = lighting_hash(x);
    return h ^ (h >> 16);
}

float smoke_fraction(std::uint32_t h) { return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f; }

std::uint32_t smoke_mix(std::uint32_t a, std::uint32_t b) { return lighting_hash(a - b); }

float noise(const Vec3& v) { return noise_of(Float4{v[0], v[1], v[2], 0.0f}); }

float smoke_noise(const Vec3& p, float seed, float time, float feature, std::int32_t octaves) {
    const Float4 v = Float4{p[0], p[1], p[2], 0.0f} / splat(feature) +
                     Float4{17.3f * seed, 9.1f * seed, 5.7f * seed - 0.35f * time, 0.0f};
    const float third = octaves >= 3 ? noise_of(v * splat(4.01f)) : 0.5f;
    float n = 0.5f * noise_of(v) + 0.3f * noise_of(v * splat(2.03f)) + 0.2f * third;
    if (octaves >= 4) n += 0.1f * (noise_of(v * splat(8.07f)) - third);
    return n;
}

}  // namespace halvrost
