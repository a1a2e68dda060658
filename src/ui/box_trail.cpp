/*
 * Builds the clockwise point path along a rounded menu box's border. It then colours a
 * fixed-length trail of points ending at a head index on that path, so a caller that advances the
 * head each frame moves the trail round the box.
 */
#include "ui/box_trail.h"

#include <algorithm>

#include "ui/clipped_pixels.h"
#include "ui/menu_boxes.h"

namespace halvrost {

namespace {

// The top and bottom rows start and end 3 pixels in from the corners.
constexpr std::int32_t corner_cut = 3;

std::int32_t inset_at(LayerRect box, std::int64_t y) {
    // The inset depends on the distance to the nearer of the top and bottom rows, so both ends of
    // a side are rounded alike.
    return rounded_box_inset(std::min<std::int64_t>(y - box.y0, box.y1 - y));
}

}  // namespace

std::vector<LayerPoint> rounded_box_path(LayerRect box) {
    std::vector<LayerPoint> path;
    // 64-bit counters keep x0 + 3 and x1 - 3 from overflowing. A box less than 7 wide gets no top
    // or bottom points.
    for (std::int64_t x = std::int64_t{box.x0} + corner_cut; x <= std::int64_t{box.x1} - corner_cut; ++x)
        path.push_back({static_cast<std::int32_t>(x), box.y0});
    for (std::int64_t y = std::int64_t{box.y0} + 1; y <= std::int64_t{box.y1} - 1; ++y)
        path.push_back({static_cast<std::int32_t>(box.x1 - inset_at(box, y)), static_cast<std::int32_t>(y)});
    for (std::int64_t x = std::int64_t{box.x1} - corner_cut; x >= std::int64_t{box.x0} + corner_cut; --x)
        path.push_back({static_cast<std::int32_t>(x), box.y1});
    for (std::int64_t y = std::int64_t{box.y1} - 1; y >= std::int64_t{box.y0} + 1; --y)
        path.push_back({static_cast<std::int32_t>(box.x0 + inset_at(box, y)), static_cast<std::int32_t>(y)});
    return path;
}

void draw_path_trail(Surface8& surface, std::span<const LayerPoint> path, std::size_t head,
                     const std::array<std::uint8_t, 4>& ramp) {
    const std::size_t n = path.size();
    if (n == 0) return;
    const std::size_t newest = head % n;
    for (std::size_t k = 0; k < trail_length && k < n; ++k) {
        // Steps backwards with wrap: with 50 points and the head at 3, k = 5 lands on point 48. k
        // < n stops a short path from being coloured twice.
        const LayerPoint p = path[(newest + n - k) % n];
        // Points 0 to 4 behind the head take ramp[0], and points 15 to 19 take ramp[3].
        put_clipped(surface, p.x, p.y, ramp[k / trail_points_per_colour]);
    }
}

}  // namespace halvrost
