#pragma once
// The pairs of display-list entries whose screen boxes overlap strictly, for a list sorted by left
// edge: the same pairs, in the same order, as testing each entry against every later one that
// starts left of its right edge, but looking only at entries in the same horizontal bands of the
// screen, so a crowded view costs about the number of true neighbours.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "render/draw_item.h"

namespace halvrost {

// The pairs grow with the square of the sprites stacked on one spot: thousands of them there, as
// only a hostile map makes, would take gigabytes. Real views stay far below this.
inline constexpr std::size_t max_overlapping_pairs = std::size_t{1} << 21;

// Every (i, j) with i < j whose boxes overlap (left(i) < right(j), left(j) < right(i),
// top(i) < bottom(j), top(j) < bottom(i)), in order of i and then j; nothing when there are more
// than `max_pairs`. `sorted` is in ascending order of left edge.
std::optional<std::vector<std::pair<std::uint32_t, std::uint32_t>>> overlapping_pairs(
    const std::vector<DrawItem>& sorted, std::size_t max_pairs = max_overlapping_pairs);

}  // namespace halvrost
