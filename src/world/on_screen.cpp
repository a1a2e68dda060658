// Whether an item's drawn frame lies on a rectangle of the view, through the frame-box hook.
#include <algorithm>

#include "world/view_math.h"
#include "world/world.h"

namespace halvrost {

namespace {

struct DrawnBox {
    std::int32_t left, top, right, bottom, width, height;
};

// Returns none when the frame-box hook is unset or gives no box. Edges are inclusive: projected
// point (100, 50) with hot spot (8, 20) and size 16 × 24 gives left 92, top 30, right 107, bottom
// 53.
std::optional<DrawnBox> drawn_box(const World& world, const Item& item) {
    if (!world.frame_box) return std::nullopt;
    const std::optional<FrameBox> box = world.frame_box(item.shape, item.frame);
    if (!box) return std::nullopt;
    const ScreenPoint p = project_to_view(item.x, item.y, item.z, world.view_x, world.view_y);
    const std::int32_t left = p.x - box->hot_x;
    const std::int32_t top = p.y - box->hot_y;
    return DrawnBox{left, top, left + box->width - 1, top + box->height - 1, box->width, box->height};
}

}  // namespace

bool World::item_on_screen(const Item& item, const ViewRect& rect) const {
    const auto box = drawn_box(*this, item);
    // Overlap test with inclusive edges. Boxes of zero width or height fail it.
    return box && box->left <= rect.x1 && box->right >= rect.x0 && box->top <= rect.y1 && box->bottom >= rect.y0 &&
           box->right >= box->left && box->bottom >= box->top;
}

bool World::item_fully_on_screen(const Item& item, const ViewRect& rect) const {
    const auto box = drawn_box(*this, item);
    if (!box) return false;
    const std::int32_t visible_width = std::min(rect.x1, box->right) - std::max(box->left, rect.x0) + 1;
    const std::int32_t visible_height = std::min(rect.y1, box->bottom) - std::max(box->top, rect.y0) + 1;
    // True when at least half the width is visible (rounded down, so 7 of 15 is enough) and the
    // whole height is visible.
    return visible_width >= box->width / 2 && visible_height == box->height;
}

}  // namespace halvrost
