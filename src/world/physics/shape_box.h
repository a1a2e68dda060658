#pragma once
// The box a shape occupies in world units, and its collision flags word.

#include <cstdint>

#include "gamedata/type_flags.h"

namespace halvrost {

struct ShapeBox {
    std::int32_t x = 0, y = 0, z = 0;
    bool operator==(const ShapeBox&) const = default;
};

// 16 units per footprint step in x and y, 8 in z; a zero-height shape is 1 unit high unless it is
// fixed. A shape without type flags has no box at all.
inline ShapeBox shape_box(const ShapeInfo* info) {
    if (!info) return {};
    return {info->box_x(), info->box_y(), info->box_z()};
}

// The box as the movement sweep sees an item: a flipped item trades x and y.
inline ShapeBox swept_box(const ShapeInfo* info, bool flipped) {
    const ShapeBox box = shape_box(info);
    return flipped ? ShapeBox{box.y, box.x, box.z} : box;
}

// The collision flags word under the name the movement code uses for it: 0x01 solid, 0x20 the second
// collision class, 0x8000 always set and never tested.
inline std::uint16_t shape_support_flags(const ShapeInfo* info) { return collision_flags(info); }

}  // namespace halvrost
