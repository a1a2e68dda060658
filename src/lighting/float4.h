#pragma once
// Four-lane vectors of single-precision floats and 32-bit integers (the compiler's vector
// extension; SSE2 on x86-64) for the lighting's hottest loops, such as the smoke noise's lattice
// corners and the shadow tests of several sample directions at once. Each lane computes exactly
// what the same scalar expression gives, so the results match the scalar formulas bit for bit.

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace halvrost {

using Float4 = float __attribute__((vector_size(16)));
using Int4 = std::int32_t __attribute__((vector_size(16)));
using Uint4 = std::uint32_t __attribute__((vector_size(16)));

inline Float4 splat(float v) { return Float4{v, v, v, v}; }

// `a < b ? a : b` and `a < b ? b : a`, on one float or lane by lane (NaN and signed zeros
// included, so scalar and lane code agree bit for bit).
inline float lower(float a, float b) { return a < b ? a : b; }
inline float higher(float a, float b) { return a < b ? b : a; }
#if defined(__SSE2__)
inline Float4 lower(Float4 a, Float4 b) {
    return reinterpret_cast<Float4>(_mm_min_ps(reinterpret_cast<__m128>(a), reinterpret_cast<__m128>(b)));
}
inline Float4 higher(Float4 a, Float4 b) {  // max_ps(b, a) is b > a ? b : a
    return reinterpret_cast<Float4>(_mm_max_ps(reinterpret_cast<__m128>(b), reinterpret_cast<__m128>(a)));
}
#else
inline Float4 lower(Float4 a, Float4 b) { return a < b ? a : b; }
inline Float4 higher(Float4 a, Float4 b) { return a < b ? b : a; }
#endif

// Lanes where `mask` is set take a, the others b.
inline Float4 select4(Int4 mask, Float4 a, Float4 b) {
    return reinterpret_cast<Float4>((reinterpret_cast<Int4>(a) & mask) | (reinterpret_cast<Int4>(b) & ~mask));
}

// The mask of the lanes whose bits are set in `bits`.
inline Int4 lanes_of(unsigned bits) { return ((Int4{} + static_cast<std::int32_t>(bits)) & Int4{1, 2, 4, 8}) != 0; }

// Bit k set where lane k of a comparison's mask is set.
inline unsigned lane_bits(Int4 mask) {
#if defined(__SSE2__)
    return static_cast<unsigned>(_mm_movemask_ps(reinterpret_cast<__m128>(mask)));
#else
    return (mask[0] & 1u) | (mask[1] & 2u) | (mask[2] & 4u) | (mask[3] & 8u);
#endif
}

inline Float4 sqrt4(Float4 v) {
#if defined(__SSE2__)
    return reinterpret_cast<Float4>(_mm_sqrt_ps(reinterpret_cast<__m128>(v)));
#else
    return Float4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

// smoothstep (vec3_math.h) lane by lane.
inline Float4 smoothstep4(float e0, float e1, Float4 v) {
    Float4 t = (v - splat(e0)) / splat(e1 - e0);
    t = select4(t < splat(0.0f), splat(0.0f), select4(t > splat(1.0f), splat(1.0f), t));
    return t * t * (splat(3.0f) - splat(2.0f) * t);
}

// std::floor in every lane, signed zeros, huge values and NaN included.
inline Float4 floor4(Float4 v) {
    const Int4 bits = reinterpret_cast<Int4>(v);
    const Int4 sign = bits & static_cast<std::int32_t>(0x80000000u);
    const Float4 magnitude = reinterpret_cast<Float4>(bits & 0x7FFFFFFF);
    // From 2 to the 23 on a float has no fraction (and NaN compares false): it stays as it is.
    const Int4 fractional = magnitude < splat(8388608.0f);
    Float4 whole = __builtin_convertvector(__builtin_convertvector(select4(fractional, v, splat(0.0f)), Int4), Float4);
    whole -= select4(whole > v, splat(1.0f), splat(0.0f));
    whole = reinterpret_cast<Float4>(reinterpret_cast<Int4>(whole) | sign);
    return select4(fractional, whole, v);
}

// fract (vec3_math.h) lane by lane.
inline Float4 fract4(Float4 v) { return v - floor4(v); }

// Four 3D vectors, one in each lane: lane k of x, y and z is vector k.
struct Vec3Lanes {
    Float4 x{}, y{}, z{};
};

inline Vec3Lanes operator+(const Vec3Lanes& a, const Vec3Lanes& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3Lanes operator-(const Vec3Lanes& a, const Vec3Lanes& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3Lanes operator*(const Vec3Lanes& a, Float4 s) { return {a.x * s, a.y * s, a.z * s}; }
inline Float4 dot(const Vec3Lanes& a, const Vec3Lanes& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The same vector in every lane.
inline Vec3Lanes splat3(float x, float y, float z) { return {splat(x), splat(y), splat(z)}; }

}  // namespace halvrost
