#pragma once
// The 3D test behind the painter's order: which of two entries whose screen boxes overlap lies
// behind the other. Boxes are taken in quarter-world units (doubled values shifted right by 2);
// a box of zero height counts as one unit high unless its shape keeps zero heights (flag bit 0).

#include <cstdint>
#include <optional>

#include "render/draw_item.h"

namespace halvrost {

// compare_depth results.
namespace depth {
inline constexpr int unordered = 0;   // neither hides the other
inline constexpr int b_behind = 1;    // b lies behind a: draw b first
inline constexpr int a_behind = 2;    // a lies behind b: draw a first
}  // namespace depth

// An entry's box as the depth test sees it, wide enough that no entry's sums overflow.
struct DepthBox {
    std::int64_t x0 = 0, x1 = 0;
    std::int64_t y0 = 0, y1 = 0;
    std::int64_t z0 = 0, z1 = 0;
};

DepthBox depth_box(const DrawItem& entry);

// The depth test on boxes already made (the list builder makes each entry's once); inline, as the
// list builder runs it for every overlapping pair.
inline int compare_boxes(const DepthBox& a, const DepthBox& b) {
    // The six view-aligned separations: along x against height, y against height, and x against y.
    if (a.x0 - a.z1 >= b.x1 - b.z0 || b.x0 - b.z1 >= a.x1 - a.z0 || a.y0 - a.z1 >= b.y1 - b.z0 ||
        b.y0 - b.z1 >= a.y1 - a.z0 || a.x0 - a.y1 >= b.x1 - b.y0 || b.x0 - b.y1 >= a.x1 - a.y0)
        return depth::unordered;
    if (b.x1 <= a.x0) return depth::b_behind;
    if (a.x1 <= b.x0) return depth::a_behind;
    if (b.y1 <= a.y0) return depth::b_behind;
    if (a.y1 <= b.y0) return depth::a_behind;
    if (b.z1 <= a.z0 && b.z0 < a.z1) return depth::b_behind;
    if (a.z1 <= b.z0 && a.z0 < b.z1) return depth::a_behind;
    // Along the view's diagonal.
    const std::int64_t ka = a.x0 + a.y0 + 2 * a.z0, kb = b.x0 + b.y0 + 2 * b.z0;
    if (kb < ka) return depth::b_behind;
    if (ka < kb) return depth::a_behind;
    return depth::unordered;
}

// For two entries whose screen boxes overlap: depth::unordered, depth::b_behind or depth::a_behind.
int compare_depth(const DrawItem& a, const DrawItem& b);

// Whether the screen boxes share at least one pixel (touching edges do not).
inline bool screen_boxes_overlap(const DrawItem& a, const DrawItem& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Empty when the screen boxes do not overlap or neither entry hides the other; true when a lies
// behind b, false when b lies behind a.
std::optional<bool> is_behind(const DrawItem& a, const DrawItem& b);

}  // namespace halvrost
