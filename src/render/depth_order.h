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

// The depth test on boxes already made (the list builder makes each entry's once).
int compare_boxes(const DepthBox& a, const DepthBox& b);

// For two entries whose screen boxes overlap: depth::unordered, depth::b_behind or depth::a_behind.
int compare_depth(const DrawItem& a, const DrawItem& b);

// Whether the screen boxes share at least one pixel (touching edges do not).
bool screen_boxes_overlap(const DrawItem& a, const DrawItem& b);

// Empty when the screen boxes do not overlap or neither entry hides the other; true when a lies
// behind b, false when b lies behind a.
std::optional<bool> is_behind(const DrawItem& a, const DrawItem& b);

}  // namespace halvrost
