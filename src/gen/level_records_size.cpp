// The size of the largest VASTMARK.JSON the generators make, found by writing it, and the bound of
// the files that are read and written.
#include <limits>

#include "gen/biome.h"
#include "gen/level_records.h"

namespace halvrost::editor::gen {

namespace {

// Room for the hand edits of a full record: indented anew, one key a line, and long biome names.
constexpr std::uintmax_t bound_over_largest = 4;

std::string longest_biome_description() {
    constexpr std::uint16_t widest_shape = std::numeric_limits<std::uint16_t>::max();
    Biome biome;
    biome.floor.shape = widest_shape;
    for (auto& orientation : biome.walls)
        for (Piece& piece : orientation) piece.shape = widest_shape;
    biome.maps.assign(described_biome_maps, std::numeric_limits<std::int32_t>::max());
    return biome.describe();
}

LevelRecords widest_records() {
    constexpr std::int32_t widest = std::numeric_limits<std::int32_t>::min();
    const LevelRecord record{.map = widest,
                             .seed = std::numeric_limits<std::uint32_t>::max(),
                             .biome = widest,
                             .rooms = widest,
                             .locks = widest,
                             .storeys = widest,
                             .guards = widest,
                             .source_map = widest,
                             .first_card = widest,
                             .next_map = widest,
                             .biome_name = longest_biome_description(),
                             .room_count = widest};
    return {.version = widest, .levels = std::vector<LevelRecord>(most_recorded_levels, record)};
}

}  // namespace

std::uintmax_t largest_level_records_file() {
    static const std::uintmax_t size = widest_records().to_json().size();
    return size;
}

std::uintmax_t level_records_file_bound() { return bound_over_largest * largest_level_records_file(); }

}  // namespace halvrost::editor::gen
