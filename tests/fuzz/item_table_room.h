#pragma once
// For the fuzz targets that load a map into a World: whether the map's records need more item ids
// than the World has free, the one case in which loading it may fail ("map N: item table full").

#include <algorithm>
#include <cstddef>
#include <vector>

#include "world/item.h"
#include "world/map_records.h"
#include "world/world.h"

namespace halvrost::fuzz {

// Each record that names a shape takes an id of its own. A World made blank has every id from
// the first item id up free, less those of the items it already holds.
inline bool overfills_item_table(const World& world, const std::vector<MapRecord>& records) {
    std::size_t free_ids = std::size_t{item_id::last} - item_id::first_item + 1;
    for (const auto& [id, item] : world.items)
        if (id >= item_id::first_item) --free_ids;
    const auto items = std::count_if(records.begin(), records.end(), [](const MapRecord& r) { return r.shape != 0; });
    return static_cast<std::size_t>(items) > free_ids;
}

}  // namespace halvrost::fuzz
