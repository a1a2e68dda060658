#pragma once
// The box of an item as scripts see it, and the tests between two such boxes. The box is taken
// from the item's own fields (a contained item's x is its container's id), and x and y are
// compared in wrapping 16-bit arithmetic.

#include <cstdint>

namespace halvrost {

class World;
struct Item;

struct ItemBox {
    std::uint16_t x = 0, y = 0;            // the low 16 bits of the item's own x and y
    std::uint16_t size_x = 0, size_y = 0;  // 16 x footprint, exchanged when flipped; 0 without ShapeInfo
    std::int32_t z = 0;                    // the low byte of the item's z
    std::int32_t size_z = 0;               // 8 x footprint z, no minimum
    bool contained = false;
};

ItemBox item_box(const World& world, const Item& item);

// The boxes overlap in x and y (each test in 16 bits: b.x - b.size_x < a.x and a.x - a.size_x < b.x).
bool boxes_overlap_xy(const ItemBox& a, const ItemBox& b);
// Neither is contained and the boxes overlap in all three axes.
bool boxes_overlap(const ItemBox& a, const ItemBox& b);
// Neither is contained, the boxes overlap in x and y, and a stands on b's top.
bool box_rests_on(const ItemBox& a, const ItemBox& b);
// Neither is contained, a's x and y ranges lie within b's, and a stands on b's top.
bool box_rests_within(const ItemBox& a, const ItemBox& b);
// The middle of the item's base (its shape taken unflipped) lies strictly inside b's x and y
// ranges, and its z's low byte is b's top; containment is not looked at.
bool base_centre_rests_on(const World& world, const Item& item, const ItemBox& b);

}  // namespace halvrost
