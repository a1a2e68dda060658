/*
 * Computes a smoke puff's soft-ball falloff and clamped noise on four points at once; the
 * single-point forms splat the point into every lane and keep lane 0.
 */
#include "lighting/puff_density.h"

#include "lighting/smoke_noise.h"

namespace halvrost {

Float4 puff_falloff4(const SmokePuff& puff, const Vec3Lanes& q) {
    const Vec3Lanes from_centre = q - splat3(puff.x, puff.y, puff.z);
    return splat(1.0f) - smoothstep4(0.35f, 1.0f, sqrt4(dot(from_centre, from_centre)) / splat(puff.radius));
}

float puff_falloff(const SmokePuff& puff, const Vec3& q) { return puff_falloff4(puff, splat3(q[0], q[1], q[2]))[0]; }

Float4 puff_noise4(const SmokePuff& puff, const Vec3Lanes& q, std::int32_t octaves) {
    const Float4 n = (smoke_noise4(q, puff.seed, puff.age, puff.feature, octaves) - splat(0.3f)) * splat(1.8f);
    // The nested selects clamp to 0..1: a noise of 0.3 gives 0, 0.85 gives 0.99, and anything past
    // about 0.856 gives 1.
    return select4(n < splat(0.0f), splat(0.0f), select4(splat(1.0f) < n, splat(1.0f), n));
}

float puff_noise(const SmokePuff& puff, const Vec3& q, std::int32_t octaves) {
    return puff_noise4(puff, splat3(q[0], q[1], q[2]), octaves)[0];
}

}  // namespace halvrost
