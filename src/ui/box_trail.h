#pragma once
// The moving trail around a menu box: the point path along the border of draw_rounded_box and a
// 20-point trail drawn along it in four ramp colours.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "gamedata/surface8.h"
#include "ui/layer_geometry.h"

namespace halvrost {

inline constexpr std::size_t trail_length = 20;
inline constexpr std::size_t trail_points_per_colour = 5;

// The border points of draw_rounded_box, clockwise from the top left: the top row from x0 + 3 to
// x1 - 3, the right side from row y0 + 1 down to y1 - 1, the bottom row from x1 - 3 back to
// x0 + 3, then the left side up to row y0 + 1.
std::vector<LayerPoint> rounded_box_path(LayerRect box);

// Colours the head point and the 19 before it (wrapping round the path, never twice): the point k
// steps behind the head takes ramp[k / 5]. An empty path draws nothing; a head past the end is
// taken modulo the path's length.
void draw_path_trail(Surface8& surface, std::span<const LayerPoint> path, std::size_t head,
                     const std::array<std::uint8_t, 4>& ramp);

}  // namespace halvrost
