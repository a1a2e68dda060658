// Room pieces of the generator kit: extraction of the mission source map at heights 0 and 96, of a
// map of 64 KB spread over the whole world, and the first mission stage (gathering the pieces of
// the similar maps, then the placement search) for the "two cards" template.
#include <benchmark/benchmark.h>

#include "gen/game_data.h"
#include "gen/mission_template.h"
#include "gen/random_stream.h"
#include "gen/room_assignment.h"
#include "gen/room_extract.h"
#include "sample-data/generator_kit_data.h"
#include "support/gen_kit.h"

namespace {

using namespace halvrost::editor::gen;

constexpr std::uint32_t two_cards_seed = 4;

const GameData& kit() {
    static const GameData data = testing::kit_game_data();
    return data;
}

void BM_ExtractRooms(benchmark::State& state) {
    const auto z = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(extract_rooms(kit(), 1, z, 256, 1100));
}
BENCHMARK(BM_ExtractRooms)->Arg(0)->Arg(96)->Unit(benchmark::kMillisecond);

// The largest map the format holds, as spread out as the world allows: 4096 floor tiles a chunk of
// 512 units apart over 32768 x 32768 units, each tile a room of its own.
const GameData& world_wide() {
    static const GameData data = [] {
        constexpr std::int32_t chunk = 512, chunks = 64;
        GameData wide = testing::kit_game_data();
        wide.maps.assign(2, {});
        for (std::int32_t k = 0; k < chunks * chunks; ++k) {
            MapItem tile;
            tile.shape = halvrost::sample::kit_shape::floor_a;
            tile.x = chunk - 1 + chunk * (k % chunks);
            tile.y = chunk - 1 + chunk * (k / chunks);
            wide.maps[1].push_back(tile);
        }
        return wide;
    }();
    return data;
}

void BM_ExtractRoomsAcrossTheWorld(benchmark::State& state) {
    const auto z = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(extract_rooms(world_wide(), 1, z, 256, 1100));
}
BENCHMARK(BM_ExtractRoomsAcrossTheWorld)->Arg(0)->Arg(96)->Unit(benchmark::kMillisecond);

void BM_AssignRooms(benchmark::State& state) {
    std::string name;
    const auto steps = mission_template(two_cards_seed, &name);
    const MissionOptions options{.seed = two_cards_seed, .source_map = 1, .name = name};
    std::vector<std::uint8_t> occupancy;
    for (auto _ : state) {
        std::uint64_t random = seed_random(options.seed);
        const RoomAssignment assignment =
            assign_rooms(gather_room_pieces(kit(), options.source_map), steps, options, {}, random, occupancy);
        benchmark::DoNotOptimize(assignment.placements.size());
        clear_rooms(assignment, occupancy);
    }
}
BENCHMARK(BM_AssignRooms)->Unit(benchmark::kMillisecond);

}  // namespace
