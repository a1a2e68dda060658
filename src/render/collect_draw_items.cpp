/*
 * Gathers the display list's unordered entries. collect_world_items walks ids from 1 up to
 * world.id_scan_limit, drops items that may_be_drawn rejects, shapes flagged never drawn and
 * shapes or frames the cache lacks, then projects each survivor and keeps it only if its box
 * reaches the view. collect_draw_items runs the same walk with a throwaway stats record and no
 * extras. append_extra_sprites adds the effects' sprites after the world items, always culled with
 * a zero margin.
 */
#include "render/collect_draw_items.h"

#include <algorithm>

#include "render/shape_cache.h"
#include "world/world.h"

namespace halvrost {

namespace {

bool may_be_drawn(const Item& item, const ViewExtras* extras) {
    constexpr std::uint16_t undrawn_flags = item_flag::contained | item_flag::invisible | item_flag::held;
    if (item.parked || item.parent != 0 || (item.flags & undrawn_flags) != 0) return false;
    // extras->hidden must be sorted ascending for binary_search to find ids; a null extras hides
    // nothing.
    return !extras || !std::binary_search(extras->hidden.begin(), extras->hidden.end(), item.id);
}

}  // namespace

std::vector<DrawItem> collect_world_items(const World& world, ShapeCache& cache, const ViewWindow& view,
                                          RenderStats& stats, const ViewExtras* extras) {
    std::vector<DrawItem> list;
    // Up to the id scan limit rather than the next free id, which wraps to 0 after id 65535.
    for (std::uint32_t id = 1; id < world.id_scan_limit; ++id) {
        const Item* item = world.find_item(static_cast<std::uint16_t>(id));
        if (!item || !may_be_drawn(*item, extras)) continue;
        const ShapeInfo* info = world.shape_info(item->shape);
        // A shape with no ShapeInfo is not skipped here: info stays null and project_item receives
        // it as is.
        if (info && (info->flags & shape_flag::not_drawn)) continue;
        const Shape* shape = cache.get(item->shape);
        // A frame index past the shape's frame count is counted like a missing shape, e.g. frame 5
        // of a shape with 3 frames.
        if (!shape || item->frame >= shape->frames.size()) {
            ++stats.missing;
            continue;
        }
        const DrawItem entry = project_item(*item, info, shape->frames[item->frame], view.origin);
        if (reaches_view(entry, view)) list.push_back(entry);
    }
    return list;
}

std::vector<DrawItem> collect_draw_items(const World& world, ShapeCache& cache, ViewOrigin origin, std::int32_t width,
                                         std::int32_t height, std::int32_t margin) {
    // The missing count gathered here is thrown away with the record.
    RenderStats discarded;
    return collect_world_items(world, cache, {.origin = origin, .width = width, .height = height, .margin = margin},
                               discarded, nullptr);
}

void append_extra_sprites(std::vector<DrawItem>& list, const std::vector<ExtraSprite>& sprites, const ViewWindow& view) {
    // The caller's margin is replaced by 0, so sprites are culled at the surface's edges even when
    // the view was widened.
    const ViewWindow edges{.origin = view.origin, .width = view.width, .height = view.height, .margin = 0};
    for (const ExtraSprite& sprite : sprites) {
        // Sprites without an owner or frame are dropped without being counted.
        if (!sprite.owner || !sprite.frame) continue;
        const DrawItem entry = project_sprite(sprite, view.origin);
        if (reaches_view(entry, edges)) list.push_back(entry);
    }
}

}  // namespace halvrost
