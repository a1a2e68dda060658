// Condition scripts and area searches as the game's scripts use them.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "gamedata/random.h"
#include "gamedata/type_flags.h"
#include "sample-data/type_flags_data.h"
#include "world/item_search.h"
#include "world/world.h"

namespace {

using namespace halvrost;

World sample_world() { return World(parse_typeflags(sample::typeflag_file(sample::sample_shape_records()))); }

// A shape set of three, then family 11 and quality above 0: 17 bytes.
const Bytes typical_script{0x43, 0x10, 0x04, 0x3D, 0x03, 0x4D, 0x03, ':', '%', 11, 0, '=', '+', '*', 0x00, '>', '&', '$'};

void BM_ItemCondition(benchmark::State& state) {
    World world = sample_world();
    const Item& item = world.add_item(Item{.shape = 829, .x = 100, .y = 100, .quality = 3});
    for (auto _ : state) benchmark::DoNotOptimize(item_condition(world, item, typical_script));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ItemCondition);

// About 8,000 items spread over the whole map, searched around one near the middle.
void BM_FindItemsInArea(benchmark::State& state) {
    World world = sample_world();
    std::uint32_t seed = 1;
    std::uint16_t centre = 0;
    for (int i = 0; i < 8000; ++i) {
        const std::uint16_t id = world.create_item(i % 2 ? 829 : 1040, 0);
        const WorldPosition at{lcg_random(seed, 32768), lcg_random(seed, 32768), 0};  // braced: drawn in order
        world.place_held(at.x, at.y, at.z);
        if (i == 0) centre = id;
    }
    world.move_item(centre, 16000, 16000, 0);
    const Bytes clips{':', '%', 11, 0, '=', '$'};
    for (auto _ : state) benchmark::DoNotOptimize(find_items_in_area(world, centre, 2048, clips));
}
BENCHMARK(BM_FindItemsInArea)->Unit(benchmark::kMicrosecond);

}  // namespace
