/*
 * Lays a 3 x 3 grid of floor slabs on map walk_only_map::number around centre.
 */
#include "sample-data/walk_only_map_data.h"

#include "sample-data/type_flags_data.h"

namespace halvrost::sample {

std::vector<MapItemRecord> walk_only_map_records() {
    using namespace walk_only_map;
    constexpr std::int32_t slab = 496;
    std::vector<MapItemRecord> records;
    // centre is 4864, so x and y take 4368, 4864 and 5360, and each slab sits half a slab further
    // on, at 4616, 5112 and 5608.
    for (std::int32_t x = centre - slab; x <= centre + slab; x += slab)
        for (std::int32_t y = centre - slab; y <= centre + slab; y += slab)
            records.push_back({.x = static_cast<std::uint16_t>(x + slab / 2),
                               .y = static_cast<std::uint16_t>(y + slab / 2),
                               .shape = collision_shape::floor_slab,
                               .map = number});
    return records;
}

}  // namespace halvrost::sample
