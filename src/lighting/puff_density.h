#pragma once
// How thick a smoke puff is at a lighting-space point: a soft ball, full out to 0.35 of its radius
// and gone at the radius, broken up by its fractal noise. The view rays' march and the laser beam
// read smoke the same way. The ...4 forms take four points, one in each lane.

#include <cstdint>

#include "lighting/float4.h"
#include "lighting/lighting_space.h"
#include "lighting/smoke_puff.h"

namespace halvrost {

// 1 - smoothstep(0.35, 1, distance from the centre / radius): 1 near the centre, 0 from the radius on.
float puff_falloff(const SmokePuff& puff, const Vec3& q);
Float4 puff_falloff4(const SmokePuff& puff, const Vec3Lanes& q);

// clamp((smoke_noise(q, seed, age, feature, octaves) - 0.3) x 1.8, 0, 1).
float puff_noise(const SmokePuff& puff, const Vec3& q, std::int32_t octaves);
Float4 puff_noise4(const SmokePuff& puff, const Vec3Lanes& q, std::int32_t octaves);

}  // namespace halvrost
