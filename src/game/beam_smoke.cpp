/*
 * Builds the beam's smoke density in two stages. First it keeps only the puffs whose ball reaches
 * the segment from the muzzle to the drawn end in lighting space. Then it returns a closure that,
 * at any world point, sums falloff times density times noise over those kept puffs.
 */
#include "game/beam_smoke.h"

#include <algorithm>
#include <utility>

#include "lighting/lighting_space.h"
#include "lighting/puff_density.h"
#include "lighting/vec3_math.h"

namespace halvrost {

namespace {

constexpr std::int32_t beam_noise_octaves = 3;

Vec3 lighting_point(double x, double y, double z) {
    return {static_cast<float>(2 * x), static_cast<float>(2 * y), static_cast<float>(lighting_k * z)};
}

}  // namespace

SmokeDensity beam_smoke_density(const LaserSight& sight, const std::vector<SmokePuff>& puffs) {
    const Vec3 start = lighting_point(sight.muzzle_x(), sight.muzzle_y(), sight.muzzle_z());
    const Vec3 along = lighting_point(sight.end_x(), sight.end_y(), sight.end_z()) - start;
    // Clamped to at least 1 so that a beam whose two ends meet does not divide by zero; t then
    // stays at 0 and puffs are measured from the muzzle.
    const float length_squared = std::max(dot(along, along), 1.0f);
    std::vector<SmokePuff> nearby;
    for (const SmokePuff& puff : puffs) {
        const Vec3 from_start = Vec3{puff.x, puff.y, puff.z} - start;
        // t is the nearest point's fraction along the segment, clamped so that a puff beyond
        // either end is measured to that end.
        const float t = std::clamp(dot(from_start, along) / length_squared, 0.0f, 1.0f);
        const Vec3 off_beam = from_start - along * t;
        if (dot(off_beam, off_beam) < puff.radius * puff.radius) nearby.push_back(puff);
    }
    if (nearby.empty()) return {};
    // The closure owns the moved vector, so it does not depend on the caller's puff list after
    // this returns.
    return [nearby = std::move(nearby)](double x, double y, double z) {
        const Vec3 q = lighting_point(x, y, z);
        double density = 0;
        for (const SmokePuff& puff : nearby)
            if (const float falloff = puff_falloff(puff, q); falloff > 0)
                density += falloff * puff.density * puff_noise(puff, q, beam_noise_octaves);
        return density;
    };
}

}  // namespace halvrost
