#pragma once
// One frame packed for the graphics back end: the picture with a per-pixel code, the palette,
// float records of the items, lights, boxes and puffs, the flattened per-tile lists, and the
// rectangles of the frame-mask atlas to write this frame. The back end reads it during one render
// call only; the lighting object reuses it from frame to frame.

#include <array>
#include <cstdint>
#include <vector>

#include "lighting/lighting_options.h"

namespace halvrost {

// One rectangle of the atlas to write: w x h RGBA bytes, row by row.
struct AtlasUpdate {
    std::int32_t x = 0, y = 0, w = 0, h = 0;
    std::vector<std::uint8_t> pixels;
};

struct LitFrame {
    // Tiles of this many pixels square; each tile's header holds this many ints: first light entry,
    // light count, first halo, halo count, first puff, puff count (indices into tiles).
    static constexpr std::int32_t kTile = 32;
    static constexpr std::int32_t kTileHeader = 6;
    // Ints per light entry of a tile: light index, first box index, box count.
    static constexpr std::int32_t kLightEntry = 3;
    // Floats per record.
    static constexpr std::size_t kItemFloats = 16;
    static constexpr std::size_t kLightFloats = 24;
    static constexpr std::size_t kBoxFloats = 16;
    static constexpr std::size_t kPuffFloats = 16;
    // The atlas of frame masks is this many texels square.
    static constexpr std::int32_t kAtlasSize = 4096;

    // Per-pixel codes; any value below kFirstSpecialCode is an item record's index.
    static constexpr std::uint16_t kDrawnOver = 0xFFFF;  // drawn after the capture: shown unchanged
    static constexpr std::uint16_t kNoItem = 0xFFFE;     // ambient light only
    static constexpr std::uint16_t kSelfLit = 0xFFFD;    // full brightness
    static constexpr std::uint16_t kFirstSpecialCode = 0xFFF0;

    // Item flags (group 1, third float).
    static constexpr std::uint32_t kBillboard = 1, kFlipped = 2, kLiquid = 4, kLying = 8;

    std::int32_t width = 0, height = 0;
    std::int32_t view_x = 0, view_y = 0;
    float time = 0;  // the captured tick in seconds
    const std::uint8_t* screen = nullptr;  // width x height palette indices, not owned
    std::vector<std::uint16_t> codes;
    std::array<std::uint32_t, 256> palette{};  // 0x00RRGGBB
    std::vector<float> items, lights, boxes;
    std::int32_t tiles_x = 0;
    std::int32_t most_lights = 0;
    std::vector<std::int32_t> tiles;
    std::vector<float> puffs;
    std::vector<AtlasUpdate> atlas_updates;
    LightingOptions options;
};

}  // namespace halvrost
