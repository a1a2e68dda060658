#pragma once
// The biome catalogue, learnt from the globs that the shipped maps place: floor and wall pieces
// that share globs belong together. Its order is stored in level records, so it is exact: ordered
// maps, ties to the smaller piece, stable sorts.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "gen/biome.h"
#include "gen/piece.h"

namespace halvrost::editor::gen {

struct GameData;

inline constexpr std::size_t max_biomes = 12;
inline constexpr std::int32_t min_biome_strength = 12;

// Wall entries of a glob item's wall piece keyed size index + 8 x orientation + 16 x side, where
// side is bit 7 of the item's y offset (orientation 0) or x offset (orientation 1).
inline constexpr int far_side_keys = 16;  // keys from here on are side 1

// Biomes from the maps, globs, type flags and code bits of `data` (its biomes are not read),
// strongest first: at most `max_count`, each of strength at least `min_strength` and with a 1-cell
// wall piece in both orientations. `is_dark` picks far-side frames.
std::vector<Biome> build_biomes(const GameData& data, const std::function<bool(Piece)>& is_dark,
                                std::size_t max_count = max_biomes, std::int32_t min_strength = min_biome_strength);

}  // namespace halvrost::editor::gen
