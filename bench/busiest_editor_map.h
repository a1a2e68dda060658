#pragma once
// The busiest map the editor's benchmarks open: as many records as the game's item table holds,
// scenery spread over a 4,096-unit square so that a zoom-1 picture is full, one record in 16 a
// glob egg of the kit's bright floor. The fullest map is the same with as many records as a map
// entry can number, 65,535.

#include <cstdint>
#include <vector>

#include "gen/item_ids.h"
#include "gen/map_item.h"
#include "sample-data/editor_kit_data.h"
#include "sample-data/generator_kit_data.h"

namespace halvrost::bench {

inline constexpr std::int32_t busiest_map_records = 9984;
inline constexpr std::int32_t fullest_map_records = 65535;

inline std::vector<editor::gen::MapItem> busiest_editor_map(std::int32_t records = busiest_map_records) {
    constexpr std::int32_t globs_every = 16;
    std::vector<editor::gen::MapItem> items;
    for (std::int32_t i = 0; i < records; ++i) {
        editor::gen::MapItem item;
        item.id = editor::gen::next_item_id();
        item.x = i * 37 % 4096;
        item.y = i * 91 % 4096;
        item.z = i % 5 * 8;
        const bool glob = i % globs_every == 0;
        item.shape = glob ? sample::kit_shape::glob_egg : sample::editor_kit::container;
        item.quality = glob ? sample::editor_mod::bright_floor_glob : 0;
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace halvrost::bench
