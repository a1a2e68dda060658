#pragma once
// One biome of the catalogue: a floor shape with the wall pieces that go with it in both
// orientations and every length, the frames to draw them with from their far side, and the
// shipped maps that use it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gen/piece.h"

namespace halvrost::editor::gen {

using WallSet = std::array<std::array<Piece, wall_sizes>, wall_orientations>;  // [orientation][size index]

// The most maps a biome's description names.
inline constexpr std::size_t described_biome_maps = 4;

struct Biome {
    Piece floor{};              // the most common of `floors`
    std::vector<Piece> floors{};  // most common first
    WallSet walls{};            // shape 0 for none
    WallSet far_walls{};        // the frames to use where a wall is seen from its far side
    std::vector<std::int32_t> maps{};  // most uses first
    std::int32_t count = 0;          // strength; the catalogue's sort key

    // "floor 0x1A2, walls 0x0B3 / 0x0B4 (maps 3 7)": the floor and 16-cell wall shapes, and up to
    // described_biome_maps maps when it has any.
    std::string describe() const;
};

}  // namespace halvrost::editor::gen
