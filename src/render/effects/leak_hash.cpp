/*
 * Provides the hashes, random steps and 2-D value noise used by the leak effects, built on fmix32.
 * The noise reads two 256-entry tables that are built once, on first use, from hashed indices.
 * leak_noise hashes the four lattice corners around a point through the byte table, looks up their
 * values, and blends them with smoothstep weights.
 */
#include "render/effects/leak_hash.h"

#include <array>
#include <cmath>

namespace halvrost {

namespace {

constexpr std::uint32_t golden = 0x9E3779B9u;

struct NoiseTables {
    std::array<float, 256> values{};
    std::array<std::uint8_t, 256> perm{};
};

const NoiseTables& noise_tables() {
    static const NoiseTables tables = [] {
        NoiseTables t;
        for (std::uint32_t i = 0; i < 256; ++i) {
            // Values come from unit16, so they lie in 0..1. Table entries are hashed low bytes and
            // may repeat.
            t.values[i] = static_cast<float>(unit16(fmix32(0x9E3779BAu + i * golden)));
            t.perm[i] = static_cast<std::uint8_t>(fmix32(i + 0x9E377A06u) & 0xFF);
        }
        return t;
    }();
    return tables;
}

// A whole float as a lattice index; out-of-range and non-finite values wrap to some lattice point
// instead of being undefined.
std::uint32_t lattice(float whole) {
    // NaN, infinities and magnitudes of 1e18 or more map to 0. The other values keep their low 32
    // bits, so -1 becomes 0xFFFFFFFF and its low byte 255 continues the lattice pattern.
    if (!(std::fabs(whole) < 1e18f)) return 0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(whole));
}

}  // namespace

std::uint32_t leak_hash(std::uint32_t k, std::uint32_t salt, std::uint32_t seed) {
    // The key is multiplied and salted, mixed once, then mixed again with the seed.
    const std::uint32_t a = fmix32(((k * 0x27D4EB2Fu) ^ salt) + golden);
    return fmix32((a ^ seed) + golden);
}

std::uint32_t mix_salt(std::uint32_t h, std::uint32_t salt) { return fmix32((h ^ salt) + golden); }

// The low 16 bits are divided by 65535, so 0xFFFF gives exactly 1.0. unit16_8 does the same with
// bits 8 to 23.
double unit16(std::uint32_t h) { return static_cast<double>(h & 0xFFFF) / 65535.0; }

double unit16_8(std::uint32_t h) { return static_cast<double>((h >> 8) & 0xFFFF) / 65535.0; }

// The state is advanced in place, and the new state is also the returned value.
std::uint32_t next_random(std::uint32_t& state) {
    state = fmix32(state + golden);
    return state;
}

float leak_noise(float x, float y, std::uint32_t seed) {
    const NoiseTables& t = noise_tables();
    const float x_floor = std::floor(x);
    const float y_floor = std::floor(y);
    // Lattice sums in u32: x + seed may pass the int range, and only the low byte counts.
    const std::uint32_t xi = lattice(x_floor);
    const std::uint32_t yi = lattice(y_floor);
    const float fx = x - x_floor;
    const float fy = y - y_floor;
    // The table entry for x plus y picks a row hash. Adding 1 to it gives the y+1 corner, and b
    // does the same for x+1.
    const std::uint32_t a = (t.perm[(xi + seed) & 255] + yi) & 255;
    const std::uint32_t b = (t.perm[(xi + seed + 1) & 255] + yi) & 255;
    const float c00 = t.values[t.perm[a]];
    const float c01 = t.values[t.perm[(a + 1) & 255]];
    const float c10 = t.values[t.perm[b]];
    const float c11 = t.values[t.perm[(b + 1) & 255]];
    // The smoothstep weights 3f² − 2f³ map 0.5 to 0.5 and 0.25 to 0.15625. They flatten the slope
    // at lattice lines, and the result stays inside the range of the four corner values.
    const float u = fx * fx * (3.0f - 2.0f * fx);
    const float w = fy * fy * (3.0f - 2.0f * fy);
    const float top = c00 + (c10 - c00) * u;
    const float bottom = c01 + (c11 - c01) * u;
    return top + (bottom - top) * w;
}

}  // namespace halvrost
