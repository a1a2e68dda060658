// The view's picture: the game's display list of view_world drawn into an 8-bit surface at one
// pixel per screen unit, and the conversions between world, screen and window coordinates.
#include <algorithm>
#include <cmath>

#include "editor/editor_app.h"
#include "editor/editor_layout.h"
#include "editor/localised_text.h"
#include "render/build_draw_list.h"
#include "render/draw_items.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

constexpr LocalisedText too_crowded_view{"Vue trop chargée : objets superposés dessinés par hauteur seule",
                                         "View too crowded: overlapping items drawn by height alone"};

std::int32_t picture_side(float view_side, float zoom) {
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(view_side / zoom));
}

std::size_t picture_bytes(std::int32_t width, std::int32_t height) { return static_cast<std::size_t>(width) * height; }

}  // namespace

void EditorApp::update_view_picture() {
    if (world_outdated || !view_world) {
        rebuild_view_world();
        world_outdated = false;
    }
    const std::int32_t w = picture_side(view_w, zoom);
    const std::int32_t h = picture_side(view_h, zoom);
    if (!picture_outdated && w == picture_w && h == picture_h) return prepare_zoomed_out_picture();
    picture_w = w;
    picture_h = h;
    picture_x = static_cast<std::int32_t>(std::lround(view_center_x - w * 0.5));
    picture_y = static_cast<std::int32_t>(std::lround(view_center_y - h * 0.5));
    // The buffer is kept, so a picture of another size reuses memory already touched; a larger one
    // is made on the worker while the draw list is built.
    std::vector<std::uint8_t>& pixels = view_picture.pixels;
    if (pixels.capacity() < picture_bytes(w, h)) picture_memory_.start(picture_bytes(w, h));
    RenderStats stats;
    draw_list = build_draw_list(*view_world, *shape_cache, {picture_x, picture_y}, w, h, &stats, nullptr);
    if (stats.too_crowded) set_status(text_in_language(too_crowded_view));
    if (max_z < 255) std::erase_if(draw_list, [this](const DrawItem& entry) { return entry.item->z > max_z; });
    if (pixels.capacity() < picture_bytes(w, h)) pixels = picture_memory_.take();
    view_picture.width = w;
    view_picture.height = h;
    pixels.assign(picture_bytes(w, h), 0);
    draw_items(view_picture, draw_list, xform_palette ? &*xform_palette : nullptr, {});
    upload_view_picture();
    picture_outdated = false;
    // The most zoomed-out picture's buffer, ahead of a zoom-out.
    const std::size_t largest =
        picture_bytes(picture_side(view_w, zoom_steps.front()), picture_side(view_h, zoom_steps.front()));
    if (pixels.capacity() < largest) picture_memory_.start(largest);
}

void EditorApp::prepare_zoomed_out_picture() {
    if (!complete_view_picture()) return;
    const std::int32_t w = picture_side(view_w, zoom_steps.front());
    const std::int32_t h = picture_side(view_h, zoom_steps.front());
    const bool tiles_ahead = renderer == nullptr || view_tiles.prepare(renderer, w, h, ViewTiles::tiles_per_frame);
    // The worker's buffer takes over the shown picture once made, and is waited for once the tiles
    // are ahead, so that the view is then wholly ready to zoom out.
    if (picture_memory_.ready() || (tiles_ahead && picture_memory_.started())) {
        std::vector<std::uint8_t> larger = picture_memory_.take();
        larger.assign(view_picture.pixels.begin(), view_picture.pixels.end());
        view_picture.pixels.swap(larger);
    }
}

std::pair<double, double> EditorApp::world_to_window(std::int32_t x, std::int32_t y, std::int32_t z) const {
    const double screen_x = (2.0 * x - 2.0 * y) * 0.25;
    const double screen_y = (2.0 * x + 2.0 * y) * 0.125 - z;
    return {(screen_x - picture_x) * zoom + view_x, (screen_y - picture_y) * zoom + view_y};
}

std::pair<std::int32_t, std::int32_t> EditorApp::window_to_world(double window_x, double window_y,
                                                                 std::int32_t z) const {
    const double s = (window_x - view_x) / zoom + picture_x;
    const double e = (window_y - view_y) / zoom + picture_y + z;
    return {static_cast<std::int32_t>(std::lround(2 * e + s)), static_cast<std::int32_t>(std::lround(2 * e - s))};
}

std::vector<std::int32_t> EditorApp::pick_items_at(double window_x, double window_y) const {
    const auto px = static_cast<std::int32_t>(std::floor((window_x - view_x) / zoom));
    const auto py = static_cast<std::int32_t>(std::floor((window_y - view_y) / zoom));
    const std::vector<std::uint64_t> hits = pick_draw_items(draw_list, px, py);
    std::vector<std::int32_t> ids;
    for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) {
        const std::uint16_t world_id = draw_list[*hit].item->id;
        const auto found = map_id_of.find(world_id);
        if (found == map_id_of.end()) continue;
        if (click_through_globs) {
            const auto own = world_id_of.find(found->second);
            if (own == world_id_of.end() || own->second != world_id) continue;
        }
        if (std::find(ids.begin(), ids.end(), found->second) == ids.end()) ids.push_back(found->second);
    }
    return ids;
}

}  // namespace halvrost::editor
