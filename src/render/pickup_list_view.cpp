/*
 * Draws each named pickup notice as one row: background tiles wide enough for icon and name, then
 * the icon, a count above one, and the name.
 */
#include "render/pickup_list_view.h"

#include "render/hud_drawing.h"
#include "render/status_bar.h"

namespace halvrost {
namespace {

constexpr std::int32_t name_font = 13;
constexpr std::int32_t count_font = 12;

}  // namespace

PickupListView::PickupListView(ShapeCache& screen_shapes, const FontSet& fonts, const BlendData& blend)
    : shapes_(&screen_shapes), fonts_(&fonts), blend_(&blend) {}

void PickupListView::draw(Surface8& surface, std::span<const PickupNotice> notices) {
    const ShapeFrame* tile = screen_frame(*shapes_, hud_shape::notice_tile, 0);
    for (std::size_t i = 0; i < notices.size(); ++i) {
        const PickupNotice& notice = notices[i];
        // A skipped notice still keeps its row, because r comes from i.
        if (!notice.text) continue;
        const std::int32_t r = row_height * static_cast<std::int32_t>(i);
        const ShapeFrame* icon = screen_frame(*shapes_, notice.icon_set, notice.icon_frame);
        // A missing icon counts as one pixel wide.
        const std::int32_t a = icon ? icon->width : 1;
        const std::int32_t b = Font(*fonts_, name_font).text_size(notice.text).width;
        // Example: a name 100 wide with an icon 20 wide gives 134 / 28 = 4, plus 2, so 6 tiles.
        const std::int32_t tiles = (b + a + 14) / tile_width + 2;
        // A missing tile frame drops only the background.
        for (std::int32_t t = 0; tile && t < tiles; ++t) draw_frame(surface, tile, 4 + tile_width * t, r + 4, blend_);
        draw_frame(surface, icon, 37, r + 18);
        if (notice.count > 1) draw_number(surface, *fonts_, count_font, 57, r + 24, notice.count);
        Font(*fonts_, name_font).draw_text(surface, 70, r + 14, notice.text, 70);
    }
}

}  // namespace halvrost
