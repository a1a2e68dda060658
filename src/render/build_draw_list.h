#pragma once
// The display list in painter's order: every entry comes after each entry whose screen box
// overlaps its own and that lies behind it in 3D, except where that relation has a cycle. Cycles
// are broken where the walk meets them and counted; every entry is still emitted exactly once.

#include <cstdint>
#include <vector>

#include "render/draw_item.h"

namespace halvrost {

class ShapeCache;
class World;

// Collects the world items (margin 0, skipping extras->hidden and counting missing shapes), adds
// extras->sprites, and orders the whole. stats and extras may be null; a given stats record is
// reset first. The result points into the World's items, the extras' owners and the cache's
// shapes, for use within the frame. Fails only when memory runs out.
std::vector<DrawItem> build_draw_list(const World& world, ShapeCache& cache, ViewOrigin origin, std::int32_t width,
                                      std::int32_t height, RenderStats* stats, const ViewExtras* extras);

// Orders collected entries as build_draw_list does, counting cycles into stats.
std::vector<DrawItem> paint_order(const std::vector<DrawItem>& entries, RenderStats& stats);

}  // namespace halvrost
