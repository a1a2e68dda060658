#include "lighting/smoke_noise.h"

#include "lighting/lighting_hash.h"

namespace halvrost {

namespace {

// The lattice hash of four corners, as lattice values 0..1.
Float4 lattice4(Uint4 corners) {
    Uint4 h = lighting_hash_steps(corners);
    h ^= h >> 16;
    return __builtin_convertvector(reinterpret_cast<Int4>(h & 0xFFFFFFu), Float4) / splat(16777215.0f);
}

// One axis of the lattice cells around the lanes' points: the hash terms of the cell's two
// corners on it, and the smoothed place between them.
struct LatticeAxis {
    Uint4 low, high;
    Float4 t;
};

LatticeAxis lattice_axis(Float4 v, std::uint32_t prime) {
    const Float4 floored = floor4(v);
    Float4 t = v - floored;
    t = t * t * (splat(3.0f) - splat(2.0f) * t);
    // Far-off or broken values are pinned so the conversion stays defined.
    const Float4 pinned = lower(higher(select4(floored == floored, floored, splat(0.0f)), splat(-1.0e9f)), splat(1.0e9f));
    const Uint4 low = reinterpret_cast<Uint4>(__builtin_convertvector(pinned, Int4)) * prime;
    return {low, low + prime, t};
}

Float4 mix4(Float4 a, Float4 b, Float4 t) { return a + (b - a) * t; }

}  // namespace

std::uint32_t smoke_hash(std::uint32_t x) {
    const std::uint32_t h = lighting_hash(x);
    return h ^ (h >> 16);
}

float smoke_fraction(std::uint32_t h) { return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f; }

std::uint32_t smoke_mix(std::uint32_t a, std::uint32_t b) { return lighting_hash(a - b); }

Float4 noise4(const Vec3Lanes& v) {
    const LatticeAxis x = lattice_axis(v.x, 73856093u), y = lattice_axis(v.y, 19349663u),
                      z = lattice_axis(v.z, 83492791u);
    // Interpolated along x first, then y, then z.
    const auto along_x = [&](Uint4 yz) { return mix4(lattice4(yz ^ x.low), lattice4(yz ^ x.high), x.t); };
    const Float4 near_z = mix4(along_x(y.low ^ z.low), along_x(y.high ^ z.low), y.t);
    const Float4 far_z = mix4(along_x(y.low ^ z.high), along_x(y.high ^ z.high), y.t);
    return mix4(near_z, far_z, z.t);
}

float noise(const Vec3& v) { return noise4(splat3(v[0], v[1], v[2]))[0]; }

Float4 smoke_noise4(const Vec3Lanes& p, float seed, float time, float feature, std::int32_t octaves) {
    const Float4 size = splat(feature);
    const Vec3Lanes v = Vec3Lanes{p.x / size, p.y / size, p.z / size} +
                        splat3(17.3f * seed, 9.1f * seed, 5.7f * seed - 0.35f * time);
    const auto octave = [&](float scale) { return noise4(v * splat(scale)); };
    const Float4 third = octaves >= 3 ? octave(4.01f) : splat(0.5f);
    Float4 n = splat(0.5f) * noise4(v) + splat(0.3f) * octave(2.03f) + splat(0.2f) * third;
    if (octaves >= 4) n += splat(0.1f) * (octave(8.07f) - third);
    return n;
}

float smoke_noise(const Vec3& p, float seed, float time, float feature, std::int32_t octaves) {
    return smoke_noise4(splat3(p[0], p[1], p[2]), seed, time, feature, octaves)[0];
}

}  // namespace halvrost
