#pragma once
// Scenery that animates by itself: each tick the shell advances the frames of the items on screen
// whose shapes have an animation type, at the shape's animation speed.

#include <cstdint>
#include <functional>
#include <vector>

namespace halvrost {

class World;

// The number of frames of a shape (0 when unknown).
using ShapeFrameCount = std::function<std::uint32_t(std::uint16_t shape)>;

// The items animate_shapes advances, in id order: top-level, not effect items, in the fast area
// and neither contained nor held, of a shape with an animation type whose speed v is at most 1 or
// whose count crossed a multiple of v (current / v != previous / v), and on screen.
std::vector<std::uint16_t> collect_animated_items(const World& world, std::uint32_t current, std::uint32_t previous);

// Advances each collected item's frame by its shape's animation type and data, drawing from the
// World's random generator in id order.
void animate_shapes(World& world, std::uint32_t current, std::uint32_t previous, const ShapeFrameCount& frame_count);

}  // namespace halvrost
