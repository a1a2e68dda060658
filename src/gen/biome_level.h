#pragma once
// Whole multi-storey levels in the style of one biome: up to sixteen rooms on a 4 x 4 grid joined
// by corridors, locks whose keys lie in rooms that can be reached first, one or two storeys joined
// by lifts, then the floors, walls, doors, lifts, lock parts, start and exit eggs and guards, and
// the report lines. A level is a pure function of the catalogue and the options: every draw comes
// from the stream seeded with `seed`, in a fixed order, so a recorded level is rebuilt item for
// item (ids aside).

#include <cstdint>
#include <vector>

#include "gen/biome.h"
#include "gen/records.h"

namespace halvrost::editor::gen {

// The options of one level, in their recorded order. Values out of range are drawn or clamped as
// noted, never refused: they can come from a mod folder's level records.
struct BiomeOptions {
    std::int32_t seed = 0;          // taken as unsigned 32-bit
    std::int32_t biome = -1;        // catalogue index; below 0 or past the end: drawn
    std::int32_t rooms = 0;         // below 2: drawn from 6 to 10; above 16: 16
    std::int32_t locks = -1;        // below 0: drawn from 1 to 3
    std::int32_t storeys = 0;       // below 1: drawn (2 with 75 percent); above 2: 2
    std::int32_t guards = 1;        // 0 for none
    std::int32_t map = 0;           // the map the level is meant for; recorded, not used here
    std::int32_t next_map = 0;      // above 0: an exit egg leads there
    std::int32_t arrival_egg = 30;  // the egg the exit egg arrives at on the next map
    std::int32_t first_card = 1;    // the number of the first key card; numbers run 1 to 31 and wrap
};

// The level of `options` in the biome it names. An empty catalogue gives a Result whose only
// report line is "no biome" (no_biome_problem); otherwise the first report line sums the level up.
// Never fails: fewer rooms or locks than asked are accepted when the grid or the room graph allows
// no more.
Result generate_biome_level(const std::vector<Biome>& catalogue, const BiomeOptions& options);

}  // namespace halvrost::editor::gen
