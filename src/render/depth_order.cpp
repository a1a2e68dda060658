/*
 * Builds each entry's depth box from its doubled x and y, shifted to quarter units, and its
 * heights, then hands two boxes to compare_boxes. is_behind first requires the screen boxes to
 * overlap.
 */
#include "render/depth_order.h"

#include "gamedata/type_flags.h"

namespace halvrost {

DepthBox depth_box(const DrawItem& e) {
    DepthBox box;
    box.x1 = e.x2 >> 2;
    // Widths are subtracted in 64 bits; e.g. x2 40, min_x2 24 gives x1 10 and x0 6.
    box.x0 = box.x1 - ((std::int64_t{e.x2} - e.min_x2) >> 2);
    box.y1 = e.y2 >> 2;
    box.y0 = box.y1 - ((std::int64_t{e.y2} - e.min_y2) >> 2);
    box.z0 = e.z;
    std::int64_t height = std::int64_t{e.top_z} - e.z;
    // z 4, top_z 4 gives z1 5 unless the shape is flagged fixed.
    if (height == 0 && !(e.shape_flags & shape_flag::fixed)) height = 1;
    box.z1 = box.z0 + height;
    return box;
}

int compare_depth(const DrawItem& a, const DrawItem& b) { return compare_boxes(depth_box(a), depth_box(b)); }

std::optional<bool> is_behind(const DrawItem& a, const DrawItem& b) {
    if (!screen_boxes_overlap(a, b)) return std::nullopt;
    const int r = compare_depth(a, b);
    if (r == depth::unordered) return std::nullopt;
    return r == depth::a_behind;
}

}  // namespace halvrost
