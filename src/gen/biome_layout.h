#pragma once
// The layout of a biome level: rooms grown on a 4 x 4 grid of cells and joined by passages, their
// bounds, the locks on the bridges of the way from the start to the exit with their key rooms,
// the storeys and the lifts between them. Everything here draws from the level's stream in a fixed
// order; the building (biome_builder.h) goes on from the same stream.

#include <cstdint>

#include "gen/biome_level.h"
#include "gen/records.h"

namespace halvrost::editor::gen {

inline constexpr std::int32_t biome_grid_cells = 4;  // on each axis
inline constexpr std::int32_t upper_storey_z = 96;

// The world coordinate of the low corner of a grid cell on either axis.
constexpr std::int32_t cell_origin(std::int32_t cell) { return cell * 1280 + 2048; }

// Fills the rooms, passages, start and exit rooms, room bounds, locks, floor heights, storeys and
// lifts of `level`, whose biome is already chosen, drawing the room count, the rooms, the extra
// passages, the bounds, the lock count, the lock order, kinds and key rooms, and the storeys in
// that order.
void lay_out_biome_level(Result& level, std::uint64_t& random, const BiomeOptions& options);

// The lock stage alone on a level with rooms, bounds, passages and start and exit rooms: sets the
// rooms' distances from the start, shuffles the bridges of the way to the exit even when none is
// kept, keeps up to `wanted` (drawn from 1 to 3 below 0) and gives each a kind and a key room that
// can be reached before it. Without bridges, a level with extra passages drops them first.
void place_biome_locks(Result& level, std::uint64_t& random, std::int32_t wanted);

}  // namespace halvrost::editor::gen
