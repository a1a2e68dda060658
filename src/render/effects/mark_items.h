#pragma once
// Which world items may carry marks, their boxes as the marks see them, and the floor under a
// point. Positions and boxes are in world units; an item's position is its box corner with the
// largest x and y and the lowest z.

#include <cstdint>
#include <optional>

#include "world/world_position.h"

namespace halvrost {

class World;
struct Item;

struct MarkBox {
    std::int32_t x0 = 0, y0 = 0, z0 = 0;  // minimum corner
    std::int32_t x1 = 0, y1 = 0, top = 0;  // the item's x and y, and z + 8 * footprint z
    std::int32_t footprint_z = 0;

    bool covers_xy(std::int32_t x, std::int32_t y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    // Within 4 units of a face turned to the viewer (maximum x, maximum y or top).
    bool near_visible_face(const WorldPosition& p) const { return p.x >= x1 - 4 || p.y >= y1 - 4 || p.z >= top - 4; }
    WorldPosition clamp(const WorldPosition& p) const;
};

// The box of the item's footprint (x and y swapped for a mirrored item); all 0 without ShapeInfo.
MarkBox mark_box(const World& world, const Item& item);

// An item may carry marks unless it is an NPC, is inside something, is off the grid or an effect
// item, has flag 0x8, 0x10 or 0x800, is shape 473, or its shape lacks ShapeInfo or has flag
// 0x200000, 0x10000 or 0x800.
bool can_hold_marks(const World& world, const Item& item);

struct MarkFloor {
    std::uint16_t item = 0;
    std::int32_t top = 0;
};

// The markable item (within 256 units around) whose box covers the point in x and y and whose top
// lies from 16 below to 4 above it; the highest top wins, the earlier item on a tie.
std::optional<MarkFloor> find_mark_floor(const World& world, const WorldPosition& point);

}  // namespace halvrost
