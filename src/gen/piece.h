#pragma once
// Pieces, the drawn looks of floor and wall tiles, and how a shape's type flags make it one.
// A floor piece is a 16 x 16 x 0 family-0 shape with the solid and floor-tile flags. A wall piece is
// a 12-high solid family-0 shape one cell thick and 1, 2, 4, 8 or 16 cells long; a floor piece is
// never a wall piece.

#include <compare>
#include <cstdint>
#include <optional>

#include "gamedata/type_flags.h"

namespace halvrost::editor::gen {

// One shape drawn in one frame; ordered by shape, then frame.
struct Piece {
    std::uint16_t shape = 0;
    std::uint8_t frame = 0;
    auto operator<=>(const Piece&) const = default;
};

inline constexpr int wall_orientations = 2;  // 0 runs along x, 1 along y
inline constexpr int wall_sizes = 5;         // size index i is a length of 1 << i cells

struct WallKind {
    int orientation = 0;
    int size = 0;  // size index
};

bool is_floor_piece(const ShapeInfo& info);

// The wall kind of a shape, or none for a shape that is no wall piece. A 1 x 1 piece is
// orientation 1, size index 0.
std::optional<WallKind> wall_kind(const ShapeInfo& info);

}  // namespace halvrost::editor::gen
