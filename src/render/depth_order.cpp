#include "render/depth_order.h"

#include "gamedata/type_flags.h"

namespace halvrost {

namespace {

// The six view-aligned separations: along x against height, y against height, and x against y.
bool apart(const DepthBox& a, const DepthBox& b) {
    return a.x0 - a.z1 >= b.x1 - b.z0 || b.x0 - b.z1 >= a.x1 - a.z0 || a.y0 - a.z1 >= b.y1 - b.z0 ||
           b.y0 - b.z1 >= a.y1 - a.z0 || a.x0 - a.y1 >= b.x1 - b.y0 || b.x0 - b.y1 >= a.x1 - a.y0;
}

std::int64_t diagonal_key(const DepthBox& box) { return box.x0 + box.y0 + 2 * box.z0; }

}  // namespace

DepthBox depth_box(const DrawItem& e) {
    DepthBox box;
    box.x1 = e.x2 >> 2;
    box.x0 = box.x1 - ((std::int64_t{e.x2} - e.min_x2) >> 2);
    box.y1 = e.y2 >> 2;
    box.y0 = box.y1 - ((std::int64_t{e.y2} - e.min_y2) >> 2);
    box.z0 = e.z;
    std::int64_t height = std::int64_t{e.top_z} - e.z;
    if (height == 0 && !(e.shape_flags & shape_flag::fixed)) height = 1;
    box.z1 = box.z0 + height;
    return box;
}

int compare_boxes(const DepthBox& a, const DepthBox& b) {
    if (apart(a, b)) return depth::unordered;
    if (b.x1 <= a.x0) return depth::b_behind;
    if (a.x1 <= b.x0) return depth::a_behind;
    if (b.y1 <= a.y0) return depth::b_behind;
    if (a.y1 <= b.y0) return depth::a_behind;
    if (b.z1 <= a.z0 && b.z0 < a.z1) return depth::b_behind;
    if (a.z1 <= b.z0 && a.z0 < b.z1) return depth::a_behind;
    const std::int64_t ka = diagonal_key(a), kb = diagonal_key(b);
    if (kb < ka) return depth::b_behind;
    if (ka < kb) return depth::a_behind;
    return depth::unordered;
}

int compare_depth(const DrawItem& a, const DrawItem& b) { return compare_boxes(depth_box(a), depth_box(b)); }

bool screen_boxes_overlap(const DrawItem& a, const DrawItem& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::optional<bool> is_behind(const DrawItem& a, const DrawItem& b) {
    if (!screen_boxes_overlap(a, b)) return std::nullopt;
    const int r = compare_depth(a, b);
    if (r == depth::unordered) return std::nullopt;
    return r == depth::a_behind;
}

}  // namespace halvrost
