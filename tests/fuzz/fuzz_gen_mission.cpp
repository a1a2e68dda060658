// Any bytes as the source map of a mission level: the first four bytes (little-endian) are the
// seed, the rest map 1 of the generator kit's catalogue. generate_mission_level into a mod that is
// never saved must neither crash nor loop, and every level it gives must pass both checks and
// store bytes that read back to the same bytes. Only a map spread wider than the world is refused
// with MapTooWide, and only one whose globs expand past a bound with GlobsTooLarge, leaving the mod
// untouched. The other maps' room pieces are cut once per process: only map 1 changes between
// inputs.
//
// A map that lays out costs tens of milliseconds here, most of it in grids as large as the map,
// so the seeds are compact: the kit's map 1 cut to its left four chunk columns, with the cameras,
// gun control, eggs, door and desks of the right half moved into its rooms. Laid out, they reach
// what the whole map reaches on half its cells, and maps spread wider than the usual 4096 units,
// which would only grow the grids, are skipped.
//
// The layout runs on a smaller budget than the generator's: a map that gives no layout would
// otherwise fail 40 attempts twice, each after testing millions of cells, at the same code as a few
// cheap ones; a layout found within the budget is laid out and checked as before.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gen/game_data.h"
#include "gen/generate_mission.h"
#include "gen/map_grids.h"
#include "gen/map_items.h"
#include "gen/mod_data.h"
#include "gen/room_graph.h"
#include "gen/room_piece_cache.h"
#include "gen/similar_maps.h"
#include "gen/walk_check.h"
#include "map_refusals.h"
#include "map_spread.h"
#include "support/gen_kit.h"

namespace {

using namespace halvrost::editor::gen;

// Successful kit layouts test well under 200 000 cells in a few dozen calls.
constexpr LayoutBudget fuzz_budget{.attempts = 4, .search_calls = 2000, .search_cells = 200'000};

void require(bool condition) {
    if (!condition) std::abort();
}

void generate_and_check(GameData& catalogue, RoomPieceCache& cache, std::vector<std::uint8_t>& occupancy,
                        const std::filesystem::path& mod_data_folder, std::uint32_t seed) {
    if (halvrost::fuzz::only_wider(catalogue.maps[1], catalogue)) return;
    ModData mod(mod_data_folder, "");
    std::string error;
    std::vector<GeneratedLevel> levels;
    try {
        levels = generate_mission_level(mod, cache, occupancy, seed, 1, error, fuzz_budget);
    } catch (const MapTooWide& refusal) {
        require(halvrost::fuzz::refused_rightly(catalogue, refusal) && !mod.maps_changed());
    } catch (const GlobsTooLarge& refusal) {
        require(halvrost::fuzz::refused_rightly(catalogue, refusal) && !mod.maps_changed());
    }
    for (const GeneratedLevel& level : levels) {
        require(check_room_graph(level.result).empty());
        require(check_walkable(level.result, catalogue).empty());
        const halvrost::Bytes bytes = encode_map_items(level.result.items);
        require(encode_map_items(parse_map_items(bytes)) == bytes);
        require(encode_map_items(mod.map_items(level.map)) == bytes);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static GameData catalogue = testing::kit_game_data_with_biomes();
    static RoomPieceCache cache(catalogue);
    static std::vector<std::uint8_t> occupancy;
    // Maps 1 to 3 are empty: map 1 is free for every run.
    static const std::filesystem::path mod_data_folder = testing::lasting_map_archives(4, {1, 2, 3});
    if (size < 4) return 0;
    const std::uint32_t seed = data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::uint32_t>(data[3]) << 24;
    catalogue.maps[1] = parse_map_items(halvrost::ByteSpan(data + 4, size - 4));
    generate_and_check(catalogue, cache, occupancy, mod_data_folder, seed);
    // Map 1 and what was worked out from it go again with the input: libFuzzer runs an input whose
    // allocations outnumber its frees a second time and then scans the heap for leaks.
    catalogue.maps[1] = {};
    cache.forget(1);
    return 0;
}
