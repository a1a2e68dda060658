#pragma once
// The dense map of the world benchmarks: 8,000 crates, walls, ledges, class-0x20 fields and
// stacks scattered in piles over 6 x 6 cells around a centre.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>

#include "gamedata/random.h"
#include "sample-data/type_flags_data.h"
#include "world/world.h"

namespace halvrost::bench {

inline constexpr std::int32_t centre = 8192;
inline constexpr std::int32_t half_width = 1536;  // the map covers 6 x 6 cells around the centre
inline constexpr int item_count = 8000;

inline std::unique_ptr<World> dense_world() {
    namespace shape = sample::collision_shape;
    auto world = std::make_unique<World>(parse_typeflags(sample::typeflag_file(sample::sample_shape_records())));
    world->margin_sum = 12;
    world->margin_diff = 12;
    world->update_fast_area(centre, centre);
    constexpr std::array<std::uint16_t, 5> shapes{shape::crate, shape::wall, shape::ledge, shape::field, shape::coins};
    std::uint32_t state = 1;
    for (int i = 0; i < item_count; ++i) {
        const auto pick = static_cast<std::size_t>(lcg_random(state, shapes.size()));
        const std::uint16_t id = world->create_item(shapes[pick], 0);
        // Braced, so the draws come in order whatever the compiler.
        const WorldPosition at{centre - half_width + lcg_random(state, 2 * half_width),
                               centre - half_width + lcg_random(state, 2 * half_width), 16 * lcg_random(state, 8)};
        world->place_held(at.x, at.y, at.z);
        benchmark::DoNotOptimize(id);
    }
    return world;
}

}  // namespace halvrost::bench
