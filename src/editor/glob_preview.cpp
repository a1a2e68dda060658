// The picture of a glob's pieces as the game draws them, cropped to what they cover.
#include <algorithm>

#include "editor/editor_app.h"
#include "editor/glob_piece_item.h"
#include "render/build_draw_list.h"
#include "render/draw_items.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

// The pieces are drawn into a fixed 1024 x 900 area seen from area_origin, and the picture is then
// cropped to what they cover.
constexpr std::int32_t area_w = 1024, area_h = 900;
constexpr ViewOrigin area_origin{-512, -472};

}  // namespace

std::optional<Surface8> EditorApp::glob_preview_picture(std::uint16_t number) {
    const std::vector<GlobItem>& pieces = glob_items(number);
    if (pieces.empty()) return std::nullopt;
    // A fresh world holds only this glob's pieces, placed around an egg at (511, 511), so the
    // picture shows nothing else.
    World world(type_flags);
    MapItem egg;
    egg.x = egg.y = 511;
    try {
        for (const GlobItem& piece : pieces) world.add_item(glob_piece_item(egg, piece, 0));
    } catch (const ItemTableFull&) {
        // The pieces that fit make an incomplete preview.
    }
    // A glob whose pieces produce nothing to draw gives no picture.
    const std::vector<DrawItem> list = build_draw_list(world, *shape_cache, area_origin, area_w, area_h, nullptr, nullptr);
    if (list.empty()) return std::nullopt;
    // The box starts inverted so that the first entry sets it, and each entry is clamped to the
    // area. For example, an entry with left -20 and right 100 gives x0 0 and x1 100.
    std::int32_t x0 = area_w, y0 = area_h, x1 = 0, y1 = 0;
    for (const DrawItem& entry : list) {
        x0 = std::min(x0, std::max(entry.left, 0));
        y0 = std::min(y0, std::max(entry.top, 0));
        x1 = std::max(x1, std::min(entry.right, area_w));
        y1 = std::max(y1, std::min(entry.bottom, area_h));
    }
    Surface8 area(area_w, area_h, 0);
    draw_items(area, list, xform_palette ? &*xform_palette : nullptr, {});
    // Width and height are at least 1, so an empty box still yields a surface.
    Surface8 picture(std::max(1, x1 - x0), std::max(1, y1 - y0), 0);
    for (std::int32_t y = 0; y < picture.height; ++y)
        for (std::int32_t x = 0; x < picture.width; ++x)
            if (x0 + x < area_w && y0 + y < area_h)
                picture.pixels[static_cast<std::size_t>(y) * picture.width + x] =
                    area.pixels[static_cast<std::size_t>(y0 + y) * area_w + x0 + x];
    return picture;
}

}  // namespace halvrost::editor
