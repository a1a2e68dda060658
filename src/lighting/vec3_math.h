#pragma once
// Small single-precision vector helpers of the lighting, in the precision the shader works in.

#include <cmath>

#include "lighting/lighting_space.h"

namespace halvrost {

inline Vec3 operator+(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline Vec3 operator-(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec3 operator*(const Vec3& a, float s) { return {a[0] * s, a[1] * s, a[2] * s}; }
inline Vec3 operator*(const Vec3& a, const Vec3& b) { return {a[0] * b[0], a[1] * b[1], a[2] * b[2]}; }
inline Vec3& operator+=(Vec3& a, const Vec3& b) { return a = a + b; }
inline float dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The unit vector along v, or straight up when v is too short to have a direction.
inline Vec3 unit_or_up(const Vec3& v) {
    const float length = std::sqrt(dot(v, v));
    if (length <= 1e-6f) return {0.0f, 0.0f, 1.0f};
    return v * (1.0f / length);
}

inline float fract(float v) { return v - std::floor(v); }

// t squared x (3 - 2t) of t = (v - e0) / (e1 - e0) clamped to 0..1.
inline float smoothstep(float e0, float e1, float v) {
    float t = (v - e0) / (e1 - e0);
    t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace halvrost
