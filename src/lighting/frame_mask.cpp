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
    const double t = (j - first + 0.5) / (last - first + 1);
    return static_cast<std::int8_t>(std::trunc((t * 2.0 - 1.0) * scale));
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
        const std::uint32_t count = std::min<std::uint32_t>(placements[c].pixels, 65535);
        if (count == 0) continue;
        mask.colours.push_back({static_cast<std::uint16_t>(c), static_cast<std::uint16_t>(count)});
        mask.placements.push_back(placements[c]);
        if (is_glow_colour(static_cast<std::int32_t>(c))) mask.glow_count += count;
    }
    for (std::int32_t y = 0; y < frame.height; ++y) {
        std::int32_t first = -1, last = -1;
        for (std::int32_t x = 0; x < frame.width; ++x) {
            if (mask.at(x, y) < 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        for (std::int32_t x = first; first >= 0 && x <= last; ++x)
            mask.normal_x[static_cast<std::size_t>(y * frame.width + x)] = span_normal(x, first, last, 120.0);
    }
    for (std::int32_t x = 0; x < frame.width; ++x) {
        std::int32_t first = -1, last = -1;
        for (std::int32_t y = 0; y < frame.height; ++y) {
            if (mask.at(x, y) < 0) continue;
            if (first < 0) first = y;
            last = y;
        }
        // Down the column the normal turns from up (+50) to down (-50).
        for (std::int32_t y = first; first >= 0 && y <= last; ++y)
            mask.normal_y[static_cast<std::size_t>(y * frame.width + x)] =
                static_cast<std::int8_t>(-span_normal(y, first, last, 50.0));
    }
    return mask;
}

}  // namespace halvrost
