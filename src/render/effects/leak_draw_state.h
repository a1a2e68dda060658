#pragma once
// What the barrel leaks' drawing keeps between frames: the recolouring tables and the palette they
// were built from, the per-pixel layers of the view, the frame masks, the puddle rectangles and
// the glow pixels of the last frame.

#include <cstddef>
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

// One view pixel of the flame buffer: the flame last written there and the cached flame noise.
struct FlamePixel {
    std::uint32_t flame_stamp = 0;
    std::uint32_t noise_stamp = 0;
    std::uint32_t noise_seed = 0;
    float strength = 0;
    float noise = 0;
    std::uint8_t value = 0;
};

// A burning tile of a puddle: indices into the puddle list and into the puddle's burn tiles.
struct FlameTile {
    std::size_t puddle = 0;
    std::size_t tile = 0;
};

// The opaque pixels of one display-list entry's frame, read at view pixels; mirrored entries read
// their columns from the right. Outside the frame counts as transparent.
struct EntryMask {
    const std::uint8_t* mask = nullptr;  // frame width x height, 1 where opaque; null: no frame
    std::int32_t width = 0, height = 0;
    std::int32_t left = 0, top = 0, right = 0;
    bool flipped = false;

    bool opaque(std::int32_t sx, std::int32_t sy) const {
        const std::int32_t col = flipped ? right - 1 - sx : sx - left, row = sy - top;
        if (!mask || col < 0 || row < 0 || col >= width || row >= height) return false;
        return mask[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(col)] != 0;
    }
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
    std::vector<FlamePixel> flames{};
    std::uint64_t noise_computed = 0, noise_reused = 0;  // flame noise cache misses and hits

    // Per frame drawn, 1 where the frame is opaque; kept until the effect clears.
    std::unordered_map<const ShapeFrame*, std::vector<std::uint8_t>> masks{};
    std::vector<PuddleRect> rects{};
    // By display-list index: the wall splashes and burning tiles drawn right after that entry.
    std::unordered_map<std::size_t, std::vector<std::size_t>> splash_anchors{};
    std::unordered_map<std::size_t, std::vector<FlameTile>> flame_anchors{};
    std::vector<FlameTile> loose_flames{};  // tiles with nothing behind them, drawn before every item
    std::vector<GlowPixel> glow{};

    // Drops what the last frame laid out from the effect's records (anchors, rectangles, glow) and
    // the frame masks; the tables and the per-pixel layers stay.
    void forget_frame() {
        masks.clear();
        rects.clear();
        splash_anchors.clear();
        flame_anchors.clear();
        loose_flames.clear();
        glow.clear();
    }
};

}  // namespace leak
}  // namespace halvrost
