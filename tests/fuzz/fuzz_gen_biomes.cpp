// Glob entries and one map entry from the input, on the generator kit's type flags and classes:
// the biome catalogue, the map's histogram and similar maps, and its grids must neither fail nor
// grow past the world's width (a map spread wider, and only such a map, is refused with
// MapTooWide); the map's glob expansion gives every item it places, or is refused with
// GlobsTooLarge exactly when they pass a bound. Input: a glob count byte, then per glob a length
// byte and its bytes, then the map entry.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gen/biomes.h"
#include "gen/game_data.h"
#include "gen/glob_items.h"
#include "gen/map_grids.h"
#include "gen/map_items.h"
#include "gen/similar_maps.h"
#include "map_refusals.h"
#include "map_spread.h"
#include "sample-data/generator_kit_data.h"

namespace {

using namespace halvrost::editor::gen;

GameData kit_tables() {
    GameData kit;
    kit.type_flags = halvrost::parse_typeflags(halvrost::sample::typeflag_file(halvrost::sample::kit_shape_records()));
    for (const auto& cls : halvrost::sample::kit_classes()) {
        kit.has_code.push_back(cls.code);
        kit.class_names.push_back(cls.name);
    }
    return kit;
}

constexpr std::int32_t largest_grid = widest_map_cells + 2;  // with an empty cell round the items

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static GameData game = kit_tables();  // built once; each input brings its own globs and maps
    game.globs.assign(1, {});
    std::size_t at = 1;
    for (int g = 0; g < data[0] % 8 && at < size; ++g) {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        game.globs.push_back(parse_glob_items(halvrost::ByteSpan(data + at + 1, length)));
        at += 1 + length;
    }
    game.maps.assign(2, {});
    game.maps.push_back(parse_map_items(halvrost::ByteSpan(data + at, size - at)));
    game.maps[1] = game.maps[2];

    const auto biomes = build_biomes(game, [](Piece piece) { return (piece.frame & 1) != 0; });
    if (biomes.size() > max_biomes) std::abort();
    for (const Biome& biome : biomes)
        if (biome.count < min_biome_strength || biome.floors.empty()) std::abort();
    const auto similar = similar_maps(game, 2);
    if (similar.empty() || similar.front() != 2) std::abort();
    const halvrost::fuzz::Expansion expected = halvrost::fuzz::expansion_of(game, game.maps[2]);
    std::vector<MapItem> expanded;
    try {
        expanded = expand_globs(game.maps[2], game, 2);
    } catch (const GlobsTooLarge&) {
        if (expected.within_bounds()) std::abort();  // refused only past a bound
        return 0;
    }
    if (!expected.within_bounds() || expanded.size() != expected.items) std::abort();
    if (halvrost::fuzz::only_wider(expanded, game)) return 0;
    const bool too_wide = halvrost::fuzz::spread_of(expanded, game).wider_than_world();
    try {
        const MapGrids grids = map_grids(expanded, game, size % 2 ? 0 : 96);
        if (too_wide || grids.width > largest_grid || grids.height > largest_grid ||
            grids.walkable.size() != grids.floor.size())
            std::abort();
    } catch (const MapTooWide&) {
        if (!too_wide) std::abort();  // refused only when spread wider than the world
    }
    return 0;
}
