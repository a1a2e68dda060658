#pragma once
// What the barrel leaks' drawing keeps between frames: the recolouring tables and the palette they
// were built from, the per-pixel layers of the view, the frame masks, the puddle rectangles and
// the glow pixels of the last frame.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "gamedata/palette.h"
#include "render/effects/leak_draw_tables.h"

namespace halvrost {

struct ShapeFrame;

namespace leak {

// A pixel drawn as burning oil or fire, for the lighting to mark as glowing.
struct GlowPixel {
    std::uint32_t pixel = 0;  // index in the view, row by row
    std::uint8_t colour = 0;  // the palette index written
};

// A screen rectangle of a puddle: left and top inclusive, right and bottom exclusive.
struct PuddleRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct DrawState {
    DrawTables tables{};
    Palette table_palette{};
    bool tables_built = false;
    std::uint32_t table_builds = 0;  // how often the tables were built; palette cycling leaves it alone

    // An entry of a per-pixel layer belongs to the current frame only when its stamp equals
    // `frame`, so the layers are never cleared, only reallocated when the view size changes.
    std::uint32_t frame = 0;
    std::int32_t vx = 0, vy = 0, width = 0, height = 0;
    std::vector<std::uint32_t> floor_stamp{}, liquid_stamp{};
    std::vector<std::uint8_t> floor_value{}, liquid_value{};

    // Per frame drawn, 1 where the frame is opaque; kept until the effect clears.
    std::unordered_map<const ShapeFrame*, std::vector<std::uint8_t>> masks{};
    std::vector<PuddleRect> rects{};
    std::vector<GlowPixel> glow{};
};

}  // namespace leak
}  // namespace halvrost
