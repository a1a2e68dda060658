// The lights that drawn items carry: burning fires and other effect sprites, the rows of the
// light-shape table, and items with enough glowing colours.

#include <algorithm>
#include <cmath>

#include "lighting/light_shapes.h"
#include "lighting/lighting_hash.h"
#include "lighting/lighting_space.h"
#include "lighting/surface_point.h"
#include "lighting/world_lighting.h"
#include "world/item.h"

namespace halvrost {

namespace {

// Turns one drawn item into at most one light source, appended to the caller's list.
// add_entry_light tries its cases in order: effect items, then a matching row of the light-shape
// table, then items with at least six glow-colour pixels. The first case that applies pushes its
// light and returns. The helpers here average pixel colours, compute flicker and find the centroid
// of bright pixels. explosion_point and light_shape_light read the view's tick, size and per-pixel
// item index, and the palette tables. k is lighting_k as a float, used to lift surface points.
constexpr auto k = static_cast<float>(lighting_k);

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// The colour scaled so that its largest component is 1 (components below 0.05 are not blown up).
Rgb normalised(Rgb c) {
    // The 0.05 floor stops a dark colour from being blown up: (0.02, 0.01, 0) becomes (0.4, 0.2,
    // 0), while (2, 1, 0.5) becomes (1, 0.5, 0.25).
    const float largest = std::max({c.r, c.g, c.b, 0.05f});
    return {c.r / largest, c.g / largest, c.b / largest};
}

// The count-weighted average linear colour of the frame's colours that pass the test, and their
// pixel count.
template <typename Test>
std::pair<Rgb, std::uint32_t> average_colour(const FrameMask& mask, const PaletteTables& palette, Test test) {
    Rgb sum;
    std::uint32_t n = 0;
    for (const FrameColour& c : mask.colours) {
        if (!test(c.colour)) continue;
        // The linear palette holds three floats per colour index.
        const float* rgb = &palette.linear[c.colour * 3u];
        sum.r += rgb[0] * c.count;
        sum.g += rgb[1] * c.count;
        sum.b += rgb[2] * c.count;
        n += c.count;
    }
    // With no passing pixels the sum stays zero and the count is 0, which callers test before
    // using the colour.
    if (n > 0) sum = {sum.r / n, sum.g / n, sum.b / n};
    return {sum, n};
}

// Only colour, radius and owner are set here, and the rest keeps its LightSource defaults. Callers
// place the light afterwards.
LightSource coloured_light(Rgb c, float scale, float radius, std::uint16_t owner) {
    LightSource light;
    light.r = c.r * scale;
    light.g = c.g * scale;
    light.b = c.b * scale;
    light.radius = radius;
    light.owner = owner;
    return light;
}

bool is_explosion_shape(std::uint16_t shape) { return shape == 796 || (shape >= 799 && shape <= 807); }

double centre_x(const DrawItem& e) { return (e.x2 + e.min_x2) / 2.0; }
double centre_y(const DrawItem& e) { return (e.y2 + e.min_y2) / 2.0; }

// The intensity factor of a flickering lamp at tick t.
float flicker_factor(std::uint8_t flicker, std::uint32_t t, std::uint16_t n) {
    // Smooth flicker, phased per item by n. The two sines keep it within 0.8 ± 0.2, that is 0.6 to
    // 1.0.
    if (flicker == 1)
        return static_cast<float>(0.8 + 0.12 * std::sin(0.9 * t + 0.7 * n) + 0.08 * std::sin(2.3 * t + 1.3 * n));
    if (flicker == 2) {
        // Because the hash input uses t / 3, the value holds for three ticks at a time. A fraction
        // below 0.15 gives a dip to 0.25; otherwise the factor runs from 0.675 up to just under
        // 1.1.
        const std::uint32_t h = lighting_hash(std::uint32_t{n} * 0x360D5A3Fu + (t / 3) * 0x9E3779B1u);
        const float r = hash_fraction(h);
        return r < 0.15f ? 0.25f : 0.6f + 0.5f * r;
    }
    return 1.0f;
}

struct Centroid {
    bool found = false;
    double bx = 0, by = 0;  // screen offsets from the entry's screen origin
};

// Averages the column and row sums of the bright colours, weighted by pixel count, and turns them
// into offsets from the entry's screen origin. It indexes placements in step with colours.
Centroid bright_centroid(const DrawItem& entry, const FrameMask& mask, const PaletteTables& palette,
                         bool glow_colours) {
    double columns = 0, rows = 0, n = 0;
    for (std::size_t i = 0; i < mask.colours.size(); ++i) {
        const std::int32_t colour = mask.colours[i].colour;
        const bool bright = glow_colours ? is_glow_colour(colour) : palette.luminance[colour] >= 0.85f;
        if (!bright) continue;
        const ColourPlacement& placed = mask.placements[i];
        // Mirrored, column c lands at width - 1 - c.
        columns += entry.flipped ? placed.pixels * (mask.width - 1.0) - placed.column_sum : placed.column_sum;
        rows += placed.row_sum;
        n += placed.pixels;
    }
    // With no bright pixels, found stays false and the caller keeps the box centre.
    if (n == 0) return {};
    return {true, entry.left + columns / n - entry.screen_x, entry.top + rows / n - entry.screen_y};
}

}  // namespace

void WorldLighting::add_entry_light(const DrawItem& entry, const LightingOptions& options,
                                    std::vector<LightSource>& lights) {
    const Item& item = *entry.item;
    const FrameMask& mask = frame_mask(*entry.frame);
    const std::uint32_t t = view_.tick;
    const std::uint16_t n = item.id;
    if (item.effect != 0) {
        if (options.effect_lights == 0) return;
        if (item.shape == 473 && item.frame >= 17 && item.frame <= 32) {
            // The product term stays within ±0.2, so v runs from 0.96 to 1.6.
            const double v = (std::sin(0.7 * n + 1.9 * t) * 0.2 * std::sin(0.83 * t + n) + 0.8) * 1.6;
            LightSource fire = coloured_light({1.0f, 0.55f, 0.2f}, static_cast<float>(v), 520.0f, n);
            fire.x = static_cast<float>(entry.x2);
            fire.y = static_cast<float>(entry.y2);
            fire.z = static_cast<float>(entry.z * lighting_k);
            lights.push_back(fire);
            return;
        }
        const auto [colour, count] =
            average_colour(mask, palette_, [&](std::uint16_t c) { return palette_.luminance[c] >= 0.62f; });
        // Fewer than 4 pixels with luminance at or above 0.62 give no light.
        if (count < 4) return;
        // Both values grow with the bright pixel count until capped. For example, count 60 gives m
        // = 1.2 and radius 390; m reaches 2.2 at count 180 and radius reaches 900 at count 400.
        float m = std::min(static_cast<float>(count) / 120.0f + 0.7f, 2.2f);
        float radius = std::min(1.5f * static_cast<float>(count) + 300.0f, 900.0f);
        if (item.shape == 472) {
            m *= 0.4f;
            radius *= 0.6f;
        }
        LightSource light = coloured_light(normalised(colour), m, radius, n);
        // Explosion shapes are lifted onto the surface found above their foot. Other effects sit
        // at the entry's foot point, with z in lighting units.
        const Vec3 at = is_explosion_shape(item.shape) ? explosion_point(entry, options)
                                                       : Vec3{static_cast<float>(entry.x2), static_cast<float>(entry.y2),
                                                              static_cast<float>(entry.z * lighting_k)};
        light.x = at[0];
        light.y = at[1];
        light.z = at[2];
        lights.push_back(light);
        return;
    }
    // Light-shape rows come before glow lights, and the return keeps each item to a single light.
    if (options.light_shapes != 0) {
        if (const LightShape* row = find_light_shape(item.shape, item.frame)) {
            lights.push_back(light_shape_light(entry, mask, *row, options));
            return;
        }
    }
    if (options.glow_lights != 0 && mask.glow_count >= 6) {
        const auto [colour, count] = average_colour(mask, palette_, [](std::uint16_t c) { return is_glow_colour(c); });
        // For example, a glow count of 40 gives f = 0.85 and radius 340. f caps at 1.2 from count
        // 68, and radius caps at 660 from count 200.
        const float f = std::min(static_cast<float>(mask.glow_count) / 80.0f + 0.35f, 1.2f);
        const float radius = static_cast<float>(std::min<std::uint32_t>(mask.glow_count, 200) * 2 + 260);
        LightSource light = coloured_light(normalised(colour), f, radius, n);
        light.x = static_cast<float>(centre_x(entry));
        light.y = static_cast<float>(centre_y(entry));
        light.z = static_cast<float>((entry.top_z + 4) * lighting_k);
        lights.push_back(light);
    }
}

// Probes the foot pixel and 4, 8, 12, 16 and 20 rows above it, skipping probes outside the view or
// with a negative item index. When all six fail, it falls back to the box centre at z + 24.
Vec3 WorldLighting::explosion_point(const DrawItem& entry, const LightingOptions& options) {
    // The first surface straight above the sprite's foot, so the flash lights what it sits on.
    for (std::int32_t up = 0; up <= 20; up += 4) {
        const std::int32_t x = entry.screen_x, y = entry.screen_y - up;
        if (x < 0 || y < 0 || x >= view_.width || y >= view_.height) continue;
        const std::int32_t i = view_.pixel_item[static_cast<std::size_t>(y) * static_cast<std::size_t>(view_.width) +
                                                static_cast<std::size_t>(x)];
        if (i < 0) continue;
        Vec3 point = surface_at(static_cast<std::size_t>(i), x, y, options.bump != 0).point;
        point[2] += 24.0f * k;
        return point;
    }
    return {static_cast<float>(centre_x(entry)), static_cast<float>(centre_y(entry)),
            static_cast<float>((entry.z + 24) * lighting_k)};
}

LightSource WorldLighting::light_shape_light(const DrawItem& entry, const FrameMask& mask, const LightShape& row,
                                             const LightingOptions& options) const {
    const Item& item = *entry.item;
    const std::uint16_t n = item.id;
    // The ambient is clamped to [0, 1], so strength is scaled by 1 to 2.2. A frame index past the
    // end of frame_scales leaves it unscaled.
    float j = (1.0f + 1.2f * std::clamp(options.ambient, 0.0f, 1.0f)) * row.strength;
    if (item.frame < row.frame_scales.size()) j *= row.frame_scales[item.frame];
    j *= flicker_factor(row.flicker, view_.tick, n);
    if (row.glow_colours && mask.glow_count > 0) {
        float s = 0;
        for (const FrameColour& c : mask.colours) {
            if (!is_glow_colour(c.colour)) continue;
            const float* rgb = &palette_.linear[c.colour * 3u];
            s += static_cast<float>(c.count) * std::max({rgb[0], rgb[1], rgb[2]});
        }
        // This weights by the mean brightest linear component of the glow pixels. For example, if
        // s is 5 and glow_count is 10, j halves.
        j *= s / static_cast<float>(mask.glow_count);
    }
    LightSource light = coloured_light({row.r, row.g, row.b}, j, row.radius, n);
    light.halo_radius = row.halo_radius;
    light.halo_strength = row.halo_strength;
    const double cx = centre_x(entry), cy = centre_y(entry);
    // 55% of the way from the base z to the top z.
    const double beam_z = (entry.z + 0.55 * (entry.top_z - entry.z)) * lighting_k;
    if (row.beam == 0) {
        double qx = cx, qy = cy, qz = (entry.z + entry.top_z) / 2.0;
        const Centroid centroid = row.centroid ? bright_centroid(entry, mask, palette_, row.glow_colours) : Centroid{};
        if (centroid.found) {
            // The screen centroid maps back to the world this way: a screen offset bx adds 2bx to
            // x and subtracts 2bx from y, and by lowers z. The w terms add a further offset taken
            // from the box's extent.
            const double w = (entry.min_x2 + entry.min_y2 - entry.x2 - entry.y2) / 2.0;
            qx = entry.x2 + 2 * centroid.bx + w / 2;
            qy = entry.y2 - 2 * centroid.bx + w / 2;
            qz = entry.z - centroid.by + w / 8;
        }
        // Pushed 12 units toward the viewer, so the lamp lights its own front.
        light.x = static_cast<float>(qx + 7.3488);
        light.y = static_cast<float>(qy + 7.3488);
        light.z = static_cast<float>(qz * lighting_k + 6);
        return light;
    }
    // An unflipped beam of 1 points along x, and flipping turns it to y. Any other nonzero beam
    // does the opposite. The light starts 20 units past the box corner on that axis.
    const bool along_y = (row.beam == 1) == entry.flipped;
    if (along_y) {
        light.x = static_cast<float>(cx);
        light.y = static_cast<float>(entry.y2 + 20);
        light.spot_y = 1.0f;
    } else {
        light.x = static_cast<float>(entry.x2 + 20);
        light.y = static_cast<float>(cy);
        light.spot_x = 1.0f;
    }
    light.z = static_cast<float>(beam_z);
    light.spot_full = 0.35f;
    light.spot_edge = -0.15f;
    return light;
}

}  // namespace halvrost
