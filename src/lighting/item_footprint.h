#pragma once
// The level rectangle an item covers in lighting space (doubled world units): from its position,
// the corner of largest x and y, back by its footprint; footprints swapped for a mirrored item.

#include "gamedata/type_flags.h"
#include "world/item.h"

namespace halvrost {

struct ItemFootprint {
    float x_min = 0, y_min = 0, x_max = 0, y_max = 0;
};

inline ItemFootprint item_footprint(const Item& item, const ShapeInfo& info) {
    const bool flipped = item.has(item_flag::flipped);
    const float foot_x = 32.0f * static_cast<float>(flipped ? info.footprint_y : info.footprint_x);
    const float foot_y = 32.0f * static_cast<float>(flipped ? info.footprint_x : info.footprint_y);
    const float x = 2.0f * static_cast<float>(item.x), y = 2.0f * static_cast<float>(item.y);
    return {x - foot_x, y - foot_y, x, y};
}

}  // namespace halvrost
