/*
 * Builds the pixel pattern of one mark: generate_mark_pattern wraps the output vector, seed and
 * flat flag in a PatternBuilder and hands it to the maker for the type. Bullet holes and casings
 * place fixed offsets chosen by seed bits, scorches and blasts shade every pixel of an ellipse by
 * distance plus seeded noise, and blood goes to add_blood. Every pixel goes through the builder's
 * add.
 */
#include "render/effects/mark_pattern.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "render/effects/effect_random.h"
#include "render/effects/mark_pattern_builder.h"

namespace halvrost {
namespace {

using mark_patterns::PatternBuilder;

struct Offset {
    std::int32_t dx, dy;
};

// A dark core two pixels wide, two rows tall unless flat, then a ragged ring whose pixels depend
// on seed bits 0 to 6 and whose shades come from bits 9 to 14, then up to three loose specks.
void add_bullet_hole(const PatternBuilder& b) {
    b.add(0, 0, 3);
    b.add(1, 0, 3);
    if (!b.flat) {
        b.add(0, 1, 3);
        b.add(1, 1, 2);
    }
    // The ragged ring: each offset shows unless its two seed bits are both clear.
    constexpr std::array<Offset, 6> ring{{{-1, 0}, {2, 0}, {0, -1}, {1, -1}, {-1, 1}, {2, 1}}};
    for (std::uint32_t k = 0; k < ring.size(); ++k) {
        // Lower ring pixels move down to row 2 when the core is two rows tall, so (-1, 1) becomes
        // (-1, 2).
        const std::int32_t dy = ring[k].dy == 1 && !b.flat ? 2 : ring[k].dy;
        // Tests bits k and k+1 together, so k = 2 looks at bits 2 and 3.
        if (((b.seed >> k) & 3u) != 0)
            b.add(ring[k].dx, dy, static_cast<std::uint8_t>(1 + ((b.seed >> (k + 9)) & 1u)));
    }
    // Specks away from the hole.
    for (const std::uint32_t salt : {0x96A0F96Bu, 0x492CA6DDu, 0x734BACB7u}) {
        const std::uint32_t h = mix(b.seed ^ salt);
        // dx falls in -3..3 and dy in -2..2.
        const std::int32_t dx = static_cast<std::int32_t>(h % 7) - 3;
        const std::int32_t dy = static_cast<std::int32_t>((h >> 4) % 5) - 2;
        // Kept only when at least two away from the centre on some axis; flat halves dy, rounding
        // toward zero, so -2 becomes -1.
        if (std::abs(dx) >= 2 || std::abs(dy) >= 2) b.add(dx, b.flat ? dy / 2 : dy, 0);
    }
}

// The rim of a blast scorch at the angle fraction a (0..16 around): 0.6..1, from 16 sector heights.
double blast_rim(double a, std::uint32_t seed) {
    // The sector index wraps, so sector 15 blends into sector 0.
    const std::uint32_t c = static_cast<std::uint32_t>(a) & 15u;
    const double e0 = f8(mix2(c * index_multiplier, seed));
    const double e1 = f8(mix2(((c + 1) & 15u) * index_multiplier, seed));
    // Linear blend between two sector heights: a = 3.25 takes 75% of sector 3 and 25% of sector 4.
    return (e0 + (e1 - e0) * (a - std::floor(a))) * 0.4 + 0.6;
}

void add_scorch(const PatternBuilder& b, bool jagged, std::int32_t size) {
    // The clamp keeps r at least 1, so the divisions below never divide by zero.
    const std::int32_t r = std::clamp(size, 1, 100);
    // Flat halves the height but keeps at least one row, so r = 3 gives ry = 1.
    const std::int32_t ry = b.flat ? std::max(r / 2, 1) : r;
    const double noise = jagged ? 0.45 : 0.3;
    const double darkest = jagged ? 0.7 : 0.8;
    for (std::int32_t i = -ry; i <= ry; ++i) {
        for (std::int32_t j = -r; j <= r; ++j) {
            const double u = static_cast<double>(j) / r;
            const double w = static_cast<double>(i) / ry;
            // d is 1 on the ellipse edge and 0 at the centre.
            const double d = std::sqrt(u * u + w * w);
            if (d > 1) continue;
            double rim = 1;
            if (jagged) {
                // Maps the angle from -pi..pi to 0..16 sector units around the rim.
                rim = blast_rim((std::atan2(w, u) + std::numbers::pi) / (2 * std::numbers::pi) * 16, b.seed);
                if (d > rim) continue;
            }
            // The key mixes column and row so each pixel draws its own noise.
            const std::uint32_t cell = (static_cast<std::uint32_t>(j) * index_multiplier) ^ static_cast<std::uint32_t>(i);
            // Example: d / rim = 0.5 with zero noise gives v = 0.5, which lands on code 1; v at or
            // below 0.05 adds no pixel.
            const double v = 1 - d / rim + noise * (f8(mix2(cell, b.seed)) - 0.5);
            if (v > darkest) b.add(j, i, 3);
            else if (v > 0.55) b.add(j, i, 2);
            else if (v > 0.25) b.add(j, i, 1);
            else if (v > 0.05) b.add(j, i, 0);
        }
    }
}

void add_casing(const PatternBuilder& b, bool shell) {
    constexpr std::array<Offset, 4> turns{{{1, 0}, {1, 1}, {1, -1}, {-1, 1}}};
    // The low two seed bits choose the direction the casing lies in.
    const Offset t = turns[b.seed & 3u];
    if (shell) {
        b.add(0, 0, 11);
        b.add(t.dx, t.dy, 10);
        b.add(2 * t.dx, 2 * t.dy, 8);
        // Each casing ends with a code 1 pixel one row below its last body pixel.
        b.add(2 * t.dx, 2 * t.dy + 1, 1);
    } else {
        b.add(0, 0, 7);
        b.add(t.dx, t.dy, 9);
        b.add(t.dx, t.dy + 1, 1);
    }
}

}  // namespace

std::vector<MarkPixel> generate_mark_pattern(std::uint8_t type, std::int32_t size, bool flat, std::uint32_t seed,
                                             double angle) {
    std::vector<MarkPixel> out;
    // The builder holds a reference to out, so every add must finish before out is returned.
    const PatternBuilder b{.out = out, .seed = seed, .flat = flat};
    switch (type) {
    case mark_type::bullet_hole: add_bullet_hole(b); break;
    case mark_type::scorch: add_scorch(b, false, size); break;
    case mark_type::blast: add_scorch(b, true, size); break;
    case mark_type::splash:
    case mark_type::drop:
    case mark_type::pool: mark_patterns::add_blood(b, type, size, angle); break;
    case mark_type::brass: add_casing(b, false); break;
    case mark_type::shell: add_casing(b, true); break;
    // Unknown types leave the pattern empty.
    default: break;
    }
    return out;
}

}  // namespace halvrost
