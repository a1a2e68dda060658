#pragma once
// The pairs of display-list entries whose screen boxes overlap strictly, for a list sorted by left
// edge: the same pairs, in the same order, as testing each entry against every later one that
// starts left of its right edge, but looking only at entries in the same horizontal bands of the
// screen, so a crowded view costs about the number of true neighbours.

#include <cstdint>
#include <utility>
#include <vector>

#include "render/draw_item.h"

namespace halvrost {

// Every (i, j) with i < j whose boxes overlap (left(i) < right(j), left(j) < right(i),
// top(i) < bottom(j), top(j) < bottom(i)), in order of i and then j. `sorted` is in ascending
// order of left edge.
std::vector<std::pair<std::uint32_t, std::uint32_t>> overlapping_pairs(const std::vector<DrawItem>& sorted);

}  // namespace halvrost
