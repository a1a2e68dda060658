#include "lighting/smoke_noise.h"

#include <algorithm>
#include <cmath>

#include "lighting/lighting_hash.h"
#include "lighting/vec3_math.h"

namespace halvrost {

namespace {

// A lattice coordinate; far-off or broken values are pinned so the conversion stays defined.
std::uint32_t lattice_coordinate(float floored) {
    const float pinned = std::isnan(floored) ? 0.0f : std::clamp(floored, -1.0e9f, 1.0e9f);
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(pinned));
}

float lattice(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    const std::uint32_t h = smoke_hash((x * 73856093u) ^ (y * 19349663u) ^ (z * 83492791u));
    return static_cast<float>(h & 0xFFFFFFu) / 16777215.0f;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

std::uint32_t smoke_hash(std::uint32_t x) {
    const std::uint32_t h = lighting_hash(x);
    return h ^ (h >> 16);
}

float smoke_fraction(std::uint32_t h) { return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f; }

std::uint32_t smoke_mix(std::uint32_t a, std::uint32_t b) { return lighting_hash(a - b); }

float noise(const Vec3& v) {
    const Vec3 floored{std::floor(v[0]), std::floor(v[1]), std::floor(v[2])};
    Vec3 t = v - floored;
    for (float& c : t) c = c * c * (3.0f - 2.0f * c);
    const std::uint32_t x = lattice_coordinate(floored[0]), y = lattice_coordinate(floored[1]),
                        z = lattice_coordinate(floored[2]);
    const float x00 = lerp(lattice(x, y, z), lattice(x + 1, y, z), t[0]);
    const float x10 = lerp(lattice(x, y + 1, z), lattice(x + 1, y + 1, z), t[0]);
    const float x01 = lerp(lattice(x, y, z + 1), lattice(x + 1, y, z + 1), t[0]);
    const float x11 = lerp(lattice(x, y + 1, z + 1), lattice(x + 1, y + 1, z + 1), t[0]);
    return lerp(lerp(x00, x10, t[1]), lerp(x01, x11, t[1]), t[2]);
}

float smoke_noise(const Vec3& p, float seed, float time, float feature, std::int32_t octaves) {
    const Vec3 v = Vec3{p[0] / feature, p[1] / feature, p[2] / feature} + Vec3{17.3f * seed, 9.1f * seed, 5.7f * seed - 0.35f * time};
    const float third = octaves >= 3 ? noise(v * 4.01f) : 0.5f;
    float n = 0.5f * noise(v) + 0.3f * noise(v * 2.03f) + 0.2f * third;
    if (octaves >= 4) n += 0.1f * (noise(v * 8.07f) - third);
    return n;
}

}  // namespace halvrost
