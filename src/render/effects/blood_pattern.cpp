// The blood patterns: a splat with a ragged rim, and the drops, rings, streaks and drips around it.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/effects/effect_random.h"
#include "render/effects/mark_pattern_builder.h"

namespace halvrost::mark_patterns {
namespace {

// The pattern's turn, shared by every splat of it.
struct Turn {
    double cos = 1, sin = 0;
};

// One elliptical blot; salt keeps its hashes apart from those of other blots.
struct Splat {
    double cx = 0, cy = 0;  // centre, unsquashed
    double rx = 0, ry = 0;  // radius along and across the turn
    double jag = 0;         // share of the rim that the 12 sector heights move
    double bias = 0;        // added to every pixel's strength
    std::uint32_t salt = 0;
};

// Each purpose passes its own salt, so one index gives unrelated values for angle and distance.
std::uint32_t hash_of_index(std::uint32_t i, std::uint32_t salt, std::uint32_t seed) {
    return mix2((i * index_multiplier) ^ salt, seed);
}

// a runs from 0 to 12 around the splat. The rim is interpolated linearly between the hashed
// heights of the sector's ends, and sector 11 blends into 0 so the rim closes. A jag of 0 gives a
// rim of 1, a plain ellipse.
double splat_rim(const Splat& s, double a, std::uint32_t seed) {
    const std::uint32_t sector = static_cast<std::uint32_t>(a) % 12u;
    const double e0 = f16(hash_of_index(sector, s.salt, seed));
    const double e1 = f16(hash_of_index((sector + 1) % 12u, s.salt, seed));
    return (1 - s.jag) + s.jag * (e0 + (e1 - e0) * (a - std::floor(a)));
}

// Scans a box of radius ceil(max(rx, ry)) plus one; flat patterns count rows double, so the box is
// half as tall. A pixel is kept if its elliptic distance d in the turned frame is inside the rim.
// 1−d/rim plus bias and a jitter picks code 6 above 0.5, code 5 above 0.2, else code 4; the centre
// with bias 0.15 starts at 1.15.
void add_splat(const PatternBuilder& b, const Turn& t, const Splat& s) {
    const std::int32_t r = static_cast<std::int32_t>(std::ceil(std::max(s.rx, s.ry)));
    const std::int32_t c0 = nearest(s.cx);
    const std::int32_t r0 = nearest(b.flat ? s.cy / 2 : s.cy);
    const std::int32_t m = b.flat ? (r + 1) / 2 : r;
    for (std::int32_t row = r0 - m - 1; row <= r0 + m + 1; ++row) {
        for (std::int32_t column = c0 - r - 1; column <= c0 + r + 1; ++column) {
            const double py = (b.flat ? 2.0 * row : row) - s.cy;
            const double px = column - s.cx;
            const double u = t.cos * py - t.sin * px;  // across the turn
            const double w = t.sin * py + t.cos * px;  // along it
            const double d = std::sqrt((u / s.ry) * (u / s.ry) + (w / s.rx) * (w / s.rx));
            const double rim = splat_rim(s, (std::atan2(u, w) + std::numbers::pi) / (2 * std::numbers::pi) * 12, b.seed);
            if (d > rim) continue;
            const std::uint32_t cell =
                (static_cast<std::uint32_t>(column) * 0x61F4590Du + s.salt * index_multiplier) ^ static_cast<std::uint32_t>(row);
            const double v = 1 - d / rim + s.bias + (f16(mix2(cell, b.seed)) - 0.5) * 0.3;
            b.add(column, row, v > 0.5 ? 6 : v > 0.2 ? 5 : 4);
        }
    }
}

// An oblong blot 1.5·n along and 0.9·n+0.3 across, then one to three pixels ahead of it from
// 1.8·n+1.5 out, spaced 1.7 apart and shifted sideways by a hashed amount.
void add_drop(const PatternBuilder& b, const Turn& t, std::int32_t n) {
    const double o = n;
    add_splat(b, t, {.rx = 1.5 * o, .ry = 0.9 * o + 0.3, .jag = 0.2, .bias = 0.15, .salt = 1});
    for (std::uint32_t i = 0; i <= b.seed % 3; ++i) {
        const double d = 1.8 * o + 1.5 + 1.7 * i;
        const double s = (f16(hash_of_index(i, 2, b.seed)) - 0.5) * 2;
        const double x = d * t.cos - s * t.sin;
        const double y = s * t.cos + d * t.sin;
        b.add(nearest(x), nearest(b.flat ? y / 2 : y), 5);
    }
}

// A rounder blot with more jag, plus n pixels at hashed angles at n times 1.05 plus a hashed
// share, alternating codes 6 and 5.
void add_pool(const PatternBuilder& b, const Turn& t, std::int32_t n) {
    const double o = n;
    add_splat(b, t, {.rx = o, .ry = 0.8 * o, .jag = 0.35, .bias = 0.35, .salt = 3});
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
        const double theta = f16(hash_of_index(i, 4, b.seed)) * 2 * std::numbers::pi;
        const double rho = (f16(hash_of_index(i, 5, b.seed)) * 0.55 + 1.05) * o;
        const double x = rho * std::cos(theta);
        const double y = rho * std::sin(theta);
        b.add(nearest(x), nearest(b.flat ? y / 2 : y), i % 2 == 0 ? 6 : 5);
    }
}

// n/3+2 drips, e.g. 3 for n=4. Each is a column from n/2 rows below the centre at a hashed x, with
// 0 to n+3 rows of code 6, tipped by code-5 pixels and a code-4 pixel to the right.
void add_drips(const PatternBuilder& b, std::int32_t n) {
    const double o = n;
    for (std::uint32_t j = 0; j <= static_cast<std::uint32_t>(n / 3 + 1); ++j) {
        const std::uint32_t h = hash_of_index(j, 11, b.seed);
        const std::int32_t x = nearest((f16(h) - 0.5) * o * 1.2);
        const std::int32_t length = static_cast<std::int32_t>((h >> 16) % static_cast<std::uint32_t>(n + 4));
        for (std::int32_t k = 0; k <= length + 1; ++k) b.add(x, n / 2 + k, k < length ? 6 : 5);
        b.add(x, n / 2 + length + 2, 5);
        b.add(x + 1, n / 2 + length + 1, 4);
    }
}

// A wider blot, then 4n+4 spray points aimed around angle. One in eight of the points within 2n
// becomes a tiny blot instead. Points within 2n take code 6 and farther ones code 5; past 1.6·n a
// code-4 pixel trails one unit back. Drips are added only on non-flat patterns.
void add_splash(const PatternBuilder& b, const Turn& t, std::int32_t n, double angle) {
    const double o = n;
    add_splat(b, t, {.rx = 1.1 * o, .ry = 0.85 * o, .jag = 0.45, .bias = 0.1, .salt = 6});
    for (std::uint32_t i = 0; i <= static_cast<std::uint32_t>(4 * n + 3); ++i) {
        const double theta = angle + (f16(hash_of_index(i, 7, b.seed)) - 0.5) * 1.4;
        const double rho = (f16(hash_of_index(i, 8, b.seed)) * 2.2 + 0.9) * o;
        const double sx = rho * std::cos(theta);
        const double sy = rho * std::sin(theta);
        if ((hash_of_index(i, 9, b.seed) & 7u) == 0 && rho < 2 * n) {
            add_splat(b, t, {.cx = sx, .cy = sy, .rx = 1.3, .ry = 1.0, .jag = 0.2, .bias = 0.2, .salt = i + 10});
            continue;
        }
        b.add(nearest(sx), nearest(b.flat ? sy / 2 : sy), rho <= 2 * n ? 6 : 5);
        if (rho > 1.6 * o) {
            const double ty = sy - std::sin(theta);
            b.add(nearest(sx - std::cos(theta)), nearest(b.flat ? ty / 2 : ty), 4);
        }
    }
    if (!b.flat) add_drips(b, n);
}

}  // namespace

// Any type other than drop or pool draws a splash.
void add_blood(const PatternBuilder& b, std::uint8_t type, std::int32_t size, double angle) {
    const std::int32_t n = std::clamp(size, 1, 20);
    const Turn t{std::cos(angle), std::sin(angle)};
    switch (type) {
    case mark_type::drop: add_drop(b, t, n); break;
    case mark_type::pool: add_pool(b, t, n); break;
    default: add_splash(b, t, n, angle); break;
    }
}

}  // namespace halvrost::mark_patterns
