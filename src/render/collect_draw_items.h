#pragma once
// Collecting the display list's entries: the visible world items in increasing id order, and the
// extra sprites of the effects, projected and culled but not ordered.
//
// A world item is skipped, in this order of tests, when it is off the grid or inside a container;
// when it is contained, invisible or held; when its id is hidden; when its shape is never drawn
// (ShapeInfo flag 0x10000); when the cache lacks its shape or frame (the only skip counted as
// missing); or when its frame box does not reach into the view.

#include <cstdint>
#include <vector>

#include "render/draw_item.h"
#include "render/projection.h"

namespace halvrost {

class ShapeCache;
class World;

// The visible world items in increasing id order, for a view widened by margin pixels on every
// side; no extra sprites, no hidden ids, no statistics. The result points into the World's items
// and the cache's shapes and is valid until either changes.
std::vector<DrawItem> collect_draw_items(const World& world, ShapeCache& cache, ViewOrigin origin, std::int32_t width,
                                         std::int32_t height, std::int32_t margin);

// The same, counting skipped items into stats.missing and skipping extras->hidden when extras is
// not null.
std::vector<DrawItem> collect_world_items(const World& world, ShapeCache& cache, const ViewWindow& view,
                                          RenderStats& stats, const ViewExtras* extras);

// Appends the sprites that have an owner and a frame and reach into the view (its margin is not
// used: sprites are culled at the surface's edges).
void append_extra_sprites(std::vector<DrawItem>& list, const std::vector<ExtraSprite>& sprites, const ViewWindow& view);

}  // namespace halvrost
