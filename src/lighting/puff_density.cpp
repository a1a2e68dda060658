#include "lighting/puff_density.h"

#include <algorithm>
#include <cmath>

#include "lighting/smoke_noise.h"
#include "lighting/vec3_math.h"

namespace halvrost {

float puff_falloff(const SmokePuff& puff, const Vec3& q) {
    const Vec3 from_centre = q - Vec3{puff.x, puff.y, puff.z};
    return 1.0f - smoothstep(0.35f, 1.0f, std::sqrt(dot(from_centre, from_centre)) / puff.radius);
}

float puff_noise(const SmokePuff& puff, const Vec3& q, std::int32_t octaves) {
    return std::clamp((smoke_noise(q, puff.seed, puff.age, puff.feature, octaves) - 0.3f) * 1.8f, 0.0f, 1.0f);
}

}  // namespace halvrost
