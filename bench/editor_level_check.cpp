// The level check runs after every edit of the open map: the time of one run of the rules on
// synthetic maps of 1,000, 5,000 and 9,984 records, about 10 % eggs and 500 NPC halves; and on maps
// of up to 65,535 departures to the open map leading to arrivals of 1 or of all 255 ids: all within
// each other's range, where each departure bounces with every other, or all out of range of the
// arrivals. The search for departures into each other's range is timed alone too.
#include <benchmark/benchmark.h>

#include "editor/bouncing_departures.h"
#include "editor/level_check.h"
#include "support/level_check_shapes.h"

namespace {

using namespace halvrost::editor;
using namespace halvrost::testing::level_shape;

LevelInfo bench_info() {
    LevelInfo info;
    info.family = halvrost::testing::level_shape_family;
    info.has_script = [](std::uint16_t cls) { return cls % 2 == 0; };
    info.map = 1;
    info.glob_item_count = [](std::uint16_t g) -> std::uint64_t { return g % 3; };
    info.map_exists = [](std::int32_t m) { return m > 0 && m < 10; };
    info.arrivals = [](std::int32_t) { return ArrivalCounts{{0x1E, 1}}; };
    return info;
}

std::vector<MapItem> bench_map(std::size_t records) {
    std::vector<MapItem> items(records);
    const std::uint16_t eggs[] = {teleport, trigger, glob, monster};
    for (std::size_t i = 0; i < records; ++i) {
        MapItem& item = items[i];
        item.id = static_cast<std::int32_t>(i + 1);
        item.x = static_cast<std::int32_t>((i * 37) % 8192);
        item.y = static_cast<std::int32_t>((i * 91) % 8192);
        item.quality = static_cast<std::uint16_t>(i % 200);
        item.map = static_cast<std::uint8_t>(i % 12);
        if (i % 10 == 0) {
            item.shape = eggs[(i / 10) % 4];
            item.frame = static_cast<std::uint8_t>((i / 40) % 2);
        } else if (i % (records / 500) == 1) {
            item.shape = npc_half;
            item.frame = static_cast<std::uint8_t>((i / (records / 500)) % 2);
        } else {
            item.shape = crate;
        }
    }
    return items;
}

void BM_LevelCheck(benchmark::State& state) {
    const std::vector<MapItem> items = bench_map(static_cast<std::size_t>(state.range(0)));
    const LevelInfo info = bench_info();
    for (auto _ : state) benchmark::DoNotOptimize(level_check_rules(items, info));
}
BENCHMARK(BM_LevelCheck)->Arg(1000)->Arg(5000)->Arg(9984)->Unit(benchmark::kMicrosecond);

// `departures` departures to the open map with the widest trigger area, leading to arrivals of
// `ids` ids in turn, all about one spot; the departures stand `away` units from it in x.
std::vector<MapItem> crowded_departures(std::size_t departures, std::int32_t ids, std::int32_t away) {
    constexpr std::uint8_t widest_area = 0xFF;
    std::vector<MapItem> items;
    std::int32_t next_id = 1;
    const auto add = [&](std::uint8_t frame, std::int32_t link, std::uint8_t npc, std::uint8_t map, std::int32_t x) {
        MapItem& item = items.emplace_back();
        item.id = next_id++;
        item.shape = teleport;
        item.frame = frame;
        item.x = x + next_id % 64;
        item.y = 2000 + next_id % 16;
        item.quality = static_cast<std::uint16_t>(link);
        item.npc = npc;
        item.map = map;
    };
    for (std::int32_t id = 1; id <= ids; ++id) add(1, id, 0, 0, 2000);
    for (std::size_t n = 0; n < departures; ++n)
        add(0, static_cast<std::int32_t>(n) % ids + 1, widest_area, 1, 2000 + away);
    return items;
}

std::vector<MapItem> departures_of(const benchmark::State& state) {
    return crowded_departures(static_cast<std::size_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)),
                              static_cast<std::int32_t>(state.range(2)));
}

// The whole check, which warns about every departure that bounces.
void BM_LevelCheckDepartures(benchmark::State& state) {
    const std::vector<MapItem> items = departures_of(state);
    const LevelInfo info = bench_info();
    for (auto _ : state) benchmark::DoNotOptimize(level_check_rules(items, info));
}
BENCHMARK(BM_LevelCheckDepartures)
    ->ArgNames({"departures", "ids", "away"})
    ->Args({8000, 255, 0})
    ->Args({65535, 1, 0})
    ->Args({65535, 255, 0})
    ->Args({65535, 255, 2000})
    ->Unit(benchmark::kMillisecond);

// The search for departures into each other's range alone. Far from their arrivals, no departure
// holds one, and the search tests each departure against every arrival.
void BM_BouncingDepartures(benchmark::State& state) {
    const std::vector<MapItem> items = departures_of(state);
    const LevelInfo info = bench_info();
    for (auto _ : state) benchmark::DoNotOptimize(bouncing_departures(items, info));
}
BENCHMARK(BM_BouncingDepartures)
    ->ArgNames({"departures", "ids", "away"})
    ->Args({65535, 1, 0})
    ->Args({65535, 255, 0})
    ->Args({65535, 255, 2000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
