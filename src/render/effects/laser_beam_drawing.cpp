// Painting the laser beam: the line with its glow and ripple, the dust motes in smoke and the end
// spot, added to the 32-bit picture wherever the 8-bit view still shows what lay under the beam.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "gamedata/surface8.h"
#include "render/effects/laser_sight.h"

namespace halvrost {
namespace {

inline constexpr double band = 9;  // pixels around the beam's line that it may light
// Segments and glows at or below this strength are skipped.
inline constexpr double min_strength = 0.004;
inline constexpr std::int32_t mote_count = 7;
inline constexpr double core_reach = 20;  // squared pixels

// Smooth ramp on [0, 1]: 0 gives 0, 0.5 gives 0.5, 1 gives 1.
double smoothstep(double t) { return (3 - 2 * t) * t * t; }

// The 32-bit pixels must cover width times height. The reference and current surfaces may be
// absent, but when present they must match exactly, since paint indexes them with the same index.
bool canvas_usable(const BeamCanvas& c) {
    if (c.width <= 0 || c.height <= 0) return false;
    const std::size_t area = static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height);
    const auto fits = [&](const Surface8* s) {
        return !s || (s->width == c.width && s->height == c.height && s->pixels.size() == area);
    };
    return c.pixels.size() >= area && fits(c.reference) && fits(c.current);
}

// Adds amount to the 8-bit channel at shift, rounding and clamping to 0..255, so negative amounts
// darken. Example: channel 5 with amount -10.2 gives -4.7, which clamps to 0.
std::uint32_t add_to_channel(std::uint32_t pixel, int shift, double amount) {
    const double value = static_cast<double>((pixel >> shift) & 0xFFu) + amount + 0.5;
    const auto channel = static_cast<std::uint32_t>(std::clamp(value, 0.0, 255.0));
    return (pixel & ~(0xFFu << shift)) | (channel << shift);
}

// The hash of the motes: 32-bit products and shifts.
std::uint32_t mote_hash(std::uint32_t h) {
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

}  // namespace

// Interpolates linearly over evenly spaced entries at t clamped to [0, 1]; an empty table gives 0.
// Example: 5 entries and t = 0.6 give p = 2.4, blending table[2] 40% toward table[3]. t = 1 gives
// p = 4 and returns the last entry.
double sample_profile(std::span<const double> table, double t) {
    if (table.empty()) return 0;
    const double p = static_cast<double>(table.size() - 1) * std::clamp(t, 0.0, 1.0);
    const std::size_t i = static_cast<std::size_t>(p);  // p is not negative: the floor
    if (i + 1 >= table.size()) return table.back();
    return table[i] + (table[i + 1] - table[i]) * (p - static_cast<double>(i));
}

void LaserSight::paint(const BeamCanvas& c, std::int32_t x, std::int32_t y, double red, double green,
                       double blue) const {
    if (x < 0 || y < 0 || x >= c.width || y >= c.height) return;
    const std::size_t i = static_cast<std::size_t>(y) * c.width + x;
    // Never over what was drawn after the reference copy (the heads-up display, the pointer).
    if (c.reference && c.current && c.reference->pixels[i] != c.current->pixels[i]) return;
    // Swapping the red and green amounts lets the same formulas draw a green beam.
    if (green_) std::swap(red, green);
    std::uint32_t p = c.pixels[i];
    p = add_to_channel(p, 16, red);
    p = add_to_channel(p, 8, green);
    p = add_to_channel(p, 0, blue);
    c.pixels[i] = p;
}

// Walks each column or row of the major axis from band pixels before the segment to band pixels
// after it. Across, it covers only pixels within w of the line. For each pixel it projects onto
// the beam (a) and measures the squared distance d2 to the nearest segment point.
void LaserSight::draw_segment(const BeamCanvas& c, const BeamSegment& s, std::span<const double> profile) const {
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const double length = std::hypot(dx, dy);
    if (length < 0.5 || s.intensity <= min_strength) return;
    const double ux = dx / length, uy = dy / length;
    const bool x_major = std::abs(dx) >= std::abs(dy);
    // Along the major axis a, across it b: the line's b at a is b0 + (a - a0) * slope.
    const double a0 = x_major ? s.x0 : s.y0, a1 = x_major ? s.x1 : s.y1;
    const double b0 = x_major ? s.y0 : s.x0;
    const double slope = x_major ? dy / dx : dx / dy;
    // The band is widened by 1 + |slope| because distance measured along the minor axis to a
    // slanted line exceeds the perpendicular distance.
    const double w = band * (1 + std::abs(slope));
    const std::int32_t major_size = x_major ? c.width : c.height, minor_size = x_major ? c.height : c.width;
    const std::int32_t first = std::max(static_cast<std::int32_t>(std::floor(std::min(a0, a1) - band)), 0);
    const std::int32_t last = std::min(static_cast<std::int32_t>(std::ceil(std::max(a0, a1) + band)), major_size - 1);
    // Across the band a pixel moves the distance along the beam by this much, which turns the ripple's
    // phase by a fixed angle: the ripple is rotated from pixel to pixel instead of taken afresh.
    const double a_step = x_major ? uy : ux;
    const double turn_cos = std::cos(0.21 * a_step), turn_sin = std::sin(0.21 * a_step);
    for (std::int32_t i = first; i <= last; ++i) {
        // The line's minor coordinate at the centre of major pixel i.
        const double f = b0 + (i + 0.5 - a0) * slope;
        const std::int32_t low = std::max(static_cast<std::int32_t>(std::floor(f - w)), 0);
        const std::int32_t high = std::min(static_cast<std::int32_t>(std::ceil(f + w)), minor_size - 1);
        double ripple = 0, ripple_cos = 1;
        for (std::int32_t j = low; j <= high; ++j) {
            const std::int32_t px = x_major ? i : j, py = x_major ? j : i;
            const double qx = px + 0.5 - s.x0, qy = py + 0.5 - s.y0;
            const double a = qx * ux + qy * uy;
            // Sine and cosine are computed exactly at each column's first pixel. Each later pixel
            // rotates them by the fixed turn through the angle-sum formulas, saving two trig calls
            // per pixel.
            if (j == low) {
                ripple = std::sin(0.21 * a - 16 * s.clock);
                ripple_cos = std::cos(0.21 * a - 16 * s.clock);
            } else {
                const double next = ripple * turn_cos + ripple_cos * turn_sin;
                ripple_cos = ripple_cos * turn_cos - ripple * turn_sin;
                ripple = next;
            }
            // Clamping the projection to the segment makes pixels past either end measure to that
            // endpoint, which rounds the beam's ends.
            const double m = std::clamp(a, 0.0, length);
            const double ex = qx - m * ux, ey = qy - m * uy;
            const double d2 = ex * ex + ey * ey;
            if (d2 > band * band) continue;
            // Fades in over the first pixels: a = -1 gives 0, a = 4 gives 1. The optional fade
            // takes the second half of the segment from full at its middle to 0 at its end.
            double o = smoothstep(std::clamp((a + 1) / 5, 0.0, 1.0));
            if (s.fade) o *= 1 - smoothstep(std::clamp((a - length / 2) / (length / 2), 0.0, 1.0));
            if (o <= 0) continue;
            // u is the smoke at this point of the beam; with an empty profile it is 0.
            const double u = sample_profile(profile, m / length);
            // exp(-d2/5) is exp(-d2/20) to the fourth; the core is below 1e-19 past d2 = 20.
            const double outer = std::exp(-d2 / 20);
            const double inner = (outer * outer) * (outer * outer);
            double core = d2 < core_reach ? std::exp(-d2 / 0.45) : 0;
            o *= s.intensity;
            // Keeps 13% of the brightness where there is no smoke.
            const double v = 0.13 + 0.87 * u;
            const double rr = (1 - (0.22 - 0.22 * ripple) * u) * inner * v * (0.5 + 1.4 * u);
            core *= s.boost * v;
            const double white = core * (50 + 160 * u);
            const double haze = outer * u;
            const double scatter = (0.6 * inner + haze) * u * 110;
            // Scatter is subtracted from green and blue, so dense smoke pushes the colour toward
            // red; channels clamp at 0.
            paint(c, px, py, o * (230 * rr + 255 * core + 90 * haze), o * (34 * rr + white - scatter),
                  o * (30 * rr + white - scatter));
        }
    }
}

// A radial spot lit out to 6r, with a tight core of radius r and a haze whose squared reach is
// eight times wider. Example: r = 0.5 lights pixels within 3.
void LaserSight::draw_glow(const BeamCanvas& c, double cx, double cy, double r, double s) const {
    if (s <= min_strength || r <= 0) return;
    const double e = 6 * r;
    const std::int32_t x0 = std::max(static_cast<std::int32_t>(std::floor(cx - e)), 0);
    const std::int32_t x1 = std::min(static_cast<std::int32_t>(std::ceil(cx + e)), c.width - 1);
    const std::int32_t y0 = std::max(static_cast<std::int32_t>(std::floor(cy - e)), 0);
    const std::int32_t y1 = std::min(static_cast<std::int32_t>(std::ceil(cy + e)), c.height - 1);
    for (std::int32_t y = y0; y <= y1; ++y) {
        for (std::int32_t x = x0; x <= x1; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double l = dx * dx + dy * dy;
            if (l > e * e) continue;
            const double m = std::exp(-l / (r * r));
            const double haze = std::exp(-l / (8 * r * r));
            paint(c, x, y, (220 * haze + 255 * m) * s, (40 * haze + 225 * m) * s, (35 * haze + 215 * m) * s);
        }
    }
}

// Samples the density at k evenly spaced world points from muzzle_ to end_, with k = length / 2
// clamped to 8..256. Example: length 100 gives 50 samples, and density 0.001 maps to 1 -
// exp(-0.4), about 0.33. With no density function or a length of 1 or less the profile is empty.
std::vector<double> LaserSight::smoke_profile(double length, const SmokeDensity& density) const {
    std::vector<double> profile;
    if (!density || length <= 1) return profile;
    const std::int32_t k = std::clamp(static_cast<std::int32_t>(std::floor(length / 2)), 8, 256);
    profile.reserve(static_cast<std::size_t>(k));
    for (std::int32_t i = 0; i < k; ++i) {
        const double t = static_cast<double>(i) / (k - 1);
        const double d = density(muzzle_[0] + (end_[0] - muzzle_[0]) * t, muzzle_[1] + (end_[1] - muzzle_[1]) * t,
                                 muzzle_[2] + (end_[2] - muzzle_[2]) * t);
        profile.push_back(1 - std::exp(-400 * std::max(d, 0.0)));
    }
    return profile;
}

// Each of the seven motes cycles with its own period, 0.7 + 0.11i clock units, offset by 0.37i. n
// counts completed cycles and is hashed with i to place the mote anew each cycle, 8% to 92% along
// and ±1.5 pixels across. Brightness follows sin² of the phase, so it is zero when the mote jumps.
// It is scaled by the smoke profile, so no smoke shows no motes.
void LaserSight::draw_motes(const BeamCanvas& c, const BeamSegment& s, std::span<const double> profile) const {
    const double length = std::hypot(s.x1 - s.x0, s.y1 - s.y0);
    if (length <= 12) return;
    // Unit normal to the segment on screen.
    const double nx = -(s.y1 - s.y0) / length, ny = (s.x1 - s.x0) / length;
    for (std::int32_t i = 0; i < mote_count; ++i) {
        const double d = clock_ / (0.7 + 0.11 * i) + 0.37 * i;
        const double n = std::floor(d);
        const std::uint32_t a = static_cast<std::uint32_t>(n) * 0x85EBCA77u;
        const std::uint32_t b = static_cast<std::uint32_t>(i) * 0x9E3779B1u;
        const double along = 0.08 + 0.84 * static_cast<double>(mote_hash(a ^ b) & 0xFFFFu) / 65535;
        const double across = (static_cast<double>(mote_hash(a ^ (b + 0x81AF14C1u)) & 0xFFFFu) / 65535 - 0.5) * 3;
        const double phase = std::sin(std::numbers::pi * (d - n));
        double brightness = 0.6 * phase * phase;
        // On a fading beam, motes past the middle dim toward the far end.
        if (s.fade) brightness *= 1 - smoothstep(std::clamp(2 * (along - 0.5), 0.0, 1.0));
        draw_glow(c, s.x0 + along * (s.x1 - s.x0) + across * nx, s.y0 + along * (s.y1 - s.y0) + across * ny, 0.5,
                  sample_profile(profile, along) * brightness * s.intensity);
    }
}

void LaserSight::draw_beam(const BeamCanvas& c, const SmokeDensity& density) const {
    if (visibility_ <= 0 || !canvas_usable(c)) return;
    // Same projection as the marks: (x - y) / 2 across and (x + y) / 4 - z down, less the canvas
    // origin.
    const auto screen_x = [&](const double* p) { return (p[0] - p[1]) / 2 - c.origin_x; };
    const auto screen_y = [&](const double* p) { return (p[0] + p[1]) / 4 - p[2] - c.origin_y; };
    BeamSegment s{.x0 = screen_x(muzzle_), .y0 = screen_y(muzzle_), .x1 = screen_x(end_), .y1 = screen_y(end_),
                  .clock = clock_,
                  .intensity = visibility_ * (0.94 + 0.06 * std::sin(53 * clock_) * std::sin(31 * clock_))};
    if (target_ != 0) {
        // The core boost starts at 1.8 on acquiring a target and decays with time_on_target_. A
        // free beam is drawn at 80%.
        s.boost = 1 + 0.8 * std::exp(-12 * time_on_target_);
    } else {
        s.intensity *= 0.8;
    }
    // Only a beam that neither found a target nor was stopped fades out along its length.
    s.fade = target_ == 0 && !stopped_;
    const std::vector<double> profile = smoke_profile(std::hypot(s.x1 - s.x0, s.y1 - s.y0), density);
    draw_segment(c, s, profile);
    draw_motes(c, s, profile);
    // A target gets a pulsing end spot and a stopped beam a dimmer flickering one; a free beam has
    // none.
    if (target_ != 0) draw_glow(c, s.x1, s.y1, 0.8 + 0.15 * std::sin(10 * clock_), 0.85 * visibility_);
    else if (stopped_) draw_glow(c, s.x1, s.y1, 0.75, visibility_ * (0.7 + 0.1 * std::sin(23 * clock_)));
}

}  // namespace halvrost
