/*
 * Paints a display list in list order, so later entries cover earlier ones, and finds the list
 * indices under a screen point. Both read each entry's frame pointer, so the list must not outlive
 * the shapes it points into.
 */
#include "render/draw_items.h"

#include "gamedata/shape.h"
#include "gamedata/type_flags.h"

namespace halvrost {

void draw_items(Surface8& surface, std::span<const DrawItem> list, const BlendData* blend, const DrawItemHook& hook) {
    for (const DrawItem& e : list) {
        const bool translucent = (e.shape_flags & shape_flag::translucent) != 0;
        // Only translucent shapes get the blend data; a null blend draws the frame plainly.
        e.frame->draw(surface, e.screen_x, e.screen_y, e.flipped, translucent ? blend : nullptr);
        if (hook) hook(surface, e);
    }
}

std::vector<std::uint64_t> pick_draw_items(std::span<const DrawItem> list, std::int32_t x, std::int32_t y) {
    std::vector<std::uint64_t> hits;
    for (std::uint64_t i = 0; i < list.size(); ++i) {
        const DrawItem& e = list[i];
        if (x < e.left || x >= e.right || y < e.top || y >= e.bottom) continue;
        // The inverse of mirrored drawing: a flipped frame's column c lies at right - 1 - c.
        const std::int32_t column = e.flipped ? e.right - 1 - x : x - e.left;
        // Example: right 20 and x 12 on a flipped frame give column 7. A negative pixel_at result
        // counts as transparent, so no hit.
        if (e.frame->pixel_at(column, y - e.top) >= 0) hits.push_back(i);
    }
    return hits;
}

}  // namespace halvrost
