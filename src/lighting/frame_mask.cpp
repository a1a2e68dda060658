/*
 * Builds a frame's mask from its pixels in three passes. The first records palette indices with
 * per-colour counts and position sums. The second sets billboard normals across each row's and
 * each column's span between its outermost opaque pixels. The third records each opaque pixel's
 * four neighbour colours. Transparent gaps inside a span still receive normals, while pixels
 * outside every span keep 0.
 */
#include "lighting/frame_mask.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "gamedata/shape.h"

namespace halvrost {

namespace {

// The normal at position j of a span from first to last opaque pixel: from -scale at its start to
// +scale at its end; a one-pixel span is 0.
std::int8_t span_normal(std::int32_t j, std::int32_t first, std::int32_t last, double scale) {
    if (last == first) return 0;
    // The pixel centre's place along the span is mapped to -scale..+scale and truncated toward
    // zero. Example: a span from 2 to 5 with scale 120 gives t 0.125 and -90 at x 2, and t 0.875
    // and +90 at x 5.
    const double t = (j - first + 0.5) / (last - first + 1);
    return static_cast<std::int8_t>(std::trunc((t * 2.0 - 1.0) * scale));
}

// Gives the pixels of one row or column, from its first to its last opaque pixel, their normals.
template <typename Opaque, typename Store>
void fill_span_normals(std::int32_t length, Opaque opaque, Store store, double scale) {
    std::int32_t first = -1, last = -1;
    for (std::int32_t j = 0; j < length; ++j) {
        if (!opaque(j)) continue;
        if (first < 0) first = j;
        last = j;
    }
    // On a fully transparent line first stays -1, so nothing is stored.
    for (std::int32_t j = first; first >= 0 && j <= last; ++j) store(j, span_normal(j, first, last, scale));
}

// The neighbours of every opaque pixel, for the surface detail's luminance steps.
void fill_neighbours(FrameMask& mask) {
    // Transparent pixels keep all-zero neighbour entries.
    mask.neighbours.assign(mask.index.size(), {});
    for (std::int32_t y = 0; y < mask.height; ++y)
        for (std::int32_t x = 0; x < mask.width; ++x) {
            const std::int32_t own = mask.at(x, y);
            if (own < 0) continue;
            const auto of = [&](std::int32_t nx, std::int32_t ny) {
                const bool inside = nx >= 0 && ny >= 0 && nx < mask.width && ny < mask.height;
                const std::int32_t colour = inside ? mask.at(nx, ny) : -1;
                return static_cast<std::uint8_t>(colour < 0 ? own : colour);
            };
            mask.neighbours[static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.width) +
                            static_cast<std::size_t>(x)] = {of(x - 1, y), of(x + 1, y), of(x, y - 1), of(x, y + 1)};
        }
}

}  // namespace

FrameMask build_frame_mask(const ShapeFrame& frame) {
    FrameMask mask;
    mask.width = frame.width;
    mask.height = frame.height;
    const std::size_t size = static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
    mask.index.assign(size, -1);
    mask.normal_x.assign(size, 0);
    mask.normal_y.assign(size, 0);
    // Colours index these 256 entries, so every opaque pixel's colour is taken to be below 256.
    std::array<ColourPlacement, 256> placements{};
    for (std::int32_t y = 0; y < frame.height; ++y) {
        for (std::int32_t x = 0; x < frame.width; ++x) {
            const std::int32_t colour = frame.pixel_at(x, y);
            if (colour < 0) continue;
            mask.index[static_cast<std::size_t>(y * frame.width + x)] = static_cast<std::int16_t>(colour);
            ColourPlacement& placement = placements[static_cast<std::size_t>(colour)];
            ++placement.pixels;
            placement.column_sum += x;
            placement.row_sum += y;
        }
    }
    for (std::size_t c = 0; c < placements.size(); ++c) {
        // Only the stored count and glow_count are capped at 65535. The placement keeps the
        // uncapped count, so centres taken from its sums stay exact.
        const std::uint32_t count = std::min<std::uint32_t>(placements[c].pixels, 65535);
        if (count == 0) continue;
        mask.colours.push_back({static_cast<std::uint16_t>(c), static_cast<std::uint16_t>(count)});
        mask.placements.push_back(placements[c]);
        if (is_glow_colour(static_cast<std::int32_t>(c))) mask.glow_count += count;
    }
    const auto pixel = [&](std::int32_t x, std::int32_t y) { return static_cast<std::size_t>(y * frame.width + x); };
    // Across a row the normal goes from -120 at the left edge to +120 at the right.
    for (std::int32_t y = 0; y < frame.height; ++y)
        fill_span_normals(frame.width, [&](std::int32_t x) { return mask.index[pixel(x, y)] >= 0; },
                          [&](std::int32_t x, std::int8_t n) { mask.normal_x[pixel(x, y)] = n; }, 120.0);
    // Down a column the normal turns from up (+50) to down (-50).
    for (std::int32_t x = 0; x < frame.width; ++x)
        fill_span_normals(frame.height, [&](std::int32_t y) { return mask.index[pixel(x, y)] >= 0; },
                          [&](std::int32_t y, std::int8_t n) { mask.normal_y[pixel(x, y)] = static_cast<std::int8_t>(-n); },
                          50.0);
    // This runs last because it reads the finished index.
    fill_neighbours(mask);
    return mask;
}

}  // namespace halvrost
