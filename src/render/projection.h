#pragma once
// Projecting world items and extra sprites onto the view: screen position, screen box and box in
// doubled world units, and the culling test against the view widened by a margin. All integer:
// right shifts of signed values round toward minus infinity. Values that would leave the i32 range
// (only absurd positions or hot spots can) are held at its ends.

#include <cstdint>

#include "render/draw_item.h"

namespace halvrost {

struct Item;
struct ShapeFrame;
struct ShapeInfo;

// The view a list is collected for: the surface's size and origin, widened by margin pixels on
// every side for culling.
struct ViewWindow {
    ViewOrigin origin;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t margin = 0;
};

// The entry of a world item drawn with `frame`; `info` may be null (no footprint, no flags).
DrawItem project_item(const Item& item, const ShapeInfo* info, const ShapeFrame& frame, ViewOrigin origin);

// The entry of an extra sprite, whose owner and frame are not null.
DrawItem project_sprite(const ExtraSprite& sprite, ViewOrigin origin);

// Whether the entry's screen box reaches into the window (strictly: touching edges do not).
bool reaches_view(const DrawItem& entry, const ViewWindow& view);

}  // namespace halvrost
