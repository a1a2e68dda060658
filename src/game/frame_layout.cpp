/*
 * Places the 640 x 480 screen layer within a frame, centres one surface in another, projects world
 * positions to the screen and picks what a frame shows. prepare_frame comes first: its FrameLayout
 * feeds status_bar_origin and the layer copies, copy_layer_out before drawing on the scratch and
 * copy_layer_back after.
 */
#include "game/frame_layout.h"

#include <algorithm>
#include <cstring>

namespace halvrost {

namespace {

// Copies a rows x columns block between two surfaces; the caller keeps it inside both.
struct BlockCopy {
    std::int32_t rows;
    std::int32_t columns;
    ScreenPoint from;
    ScreenPoint to;
};

void copy_block(const Surface8& source, Surface8& target, const BlockCopy& block) {
    for (std::int32_t row = 0; row < block.rows; ++row) {
        // Offsets use each surface's own width as its row stride, so the two surfaces may differ
        // in width.
        const std::size_t from = static_cast<std::size_t>(block.from.y + row) * static_cast<std::size_t>(source.width) +
                                 static_cast<std::size_t>(block.from.x);
        const std::size_t to = static_cast<std::size_t>(block.to.y + row) * static_cast<std::size_t>(target.width) +
                               static_cast<std::size_t>(block.to.x);
        std::memcpy(target.pixels.data() + to, source.pixels.data() + from, static_cast<std::size_t>(block.columns));
    }
}

constexpr std::int32_t reticle_z_wrap = 0xFF;  // the lift above the item is taken modulo 256
constexpr std::int32_t footprint_unit = 8;     // world units per footprint step in x and y
constexpr std::int32_t footprint_height_unit = 4;

}  // namespace

FrameLayout prepare_frame(Surface8& frame) {
    // Example: 800 x 600 gets the layer at (80, 60) with larger set; 640 x 480 gets (0, 0); 800 x
    // 400 is replaced, losing its pixels.
    const bool exact = frame.width == layer_width && frame.height == layer_height;
    if (frame.width >= layer_width && frame.height >= layer_height && !exact) {
        return {.layer_x = (frame.width - layer_width) / 2, .layer_y = (frame.height - layer_height) / 2, .larger = true};
    }
    if (!exact) frame = Surface8(layer_width, layer_height, 0);
    return {};
}

ScreenPoint status_bar_origin(const Surface8& frame, const FrameLayout& layout) {
    // For 800 x 600 with the layer at (80, 60) this is (80, 120): the bar's window keeps to the
    // frame's bottom rather than to the layer.
    return {layout.layer_x, frame.height - layer_height};
}

void copy_layer_out(const Surface8& frame, const FrameLayout& layout, Surface8& scratch) {
    if (scratch.width != layer_width || scratch.height != layer_height) scratch = Surface8(layer_width, layer_height, 0);
    copy_block(frame, scratch, {layer_height, layer_width, {layout.layer_x, layout.layer_y}, {0, 0}});
}

void copy_layer_back(const Surface8& scratch, const FrameLayout& layout, Surface8& frame) {
    copy_block(scratch, frame, {layer_height, layer_width, {0, 0}, {layout.layer_x, layout.layer_y}});
}

// Example: 800 x 600 into 640 x 480 copies 480 rows of 640 from (80, 60) to (0, 0); the reverse
// copies to (80, 60) and leaves a zero border.
void copy_centre(const Surface8& from, Surface8& to) {
    std::fill(to.pixels.begin(), to.pixels.end(), std::uint8_t{0});
    const std::int32_t rows = std::min(from.height, to.height);
    const std::int32_t columns = std::min(from.width, to.width);
    copy_block(from, to,
               {rows, columns, {(from.width - columns) / 2, (from.height - rows) / 2},
                {(to.width - columns) / 2, (to.height - rows) / 2}});
}

ScreenPoint sprite_screen_position(std::int32_t x, std::int32_t y, std::int32_t z, ScreenPoint view) {
    // Example: world (100, 20, 0) with view (0, 0) lands at (40, 30).
    return {((x - y) >> 1) - view.x, ((x + y) >> 2) - z - view.y};
}

ScreenPoint reticle_screen_position(const ReticleTarget& target, ScreenPoint view) {
    // Example: (100, 20, 10) with footprint (1, 1, 2) gives x' 92, y' 12 and lift 18, so with view
    // (0, 0) the reticle is at (40, 8).
    const std::int32_t x = target.x - footprint_unit * target.footprint_x;
    const std::int32_t y = target.y - footprint_unit * target.footprint_y;
    const std::int32_t lift = (target.z + footprint_height_unit * target.footprint_z) & reticle_z_wrap;
    return {((x - y) >> 1) - view.x, ((x + y) >> 2) - view.y - lift};
}

FrameContent frame_content(const FrameState& state) {
    // A playing movie wins over every other state; message_box_open plays no part in the choice.
    if (state.movie_playing) return FrameContent::movie;
    if (state.title_menu_open || (state.modal_open && !state.modal_shows_world)) return FrameContent::screen_layer;
    return FrameContent::world_view;
}

bool world_view_lit(bool lighting, bool original_display) { return lighting && !original_display; }

}  // namespace halvrost
