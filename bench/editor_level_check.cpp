// The level check runs after every edit of the open map: the time of one run of the rules on
// synthetic maps of 1,000, 5,000 and 9,984 records, about 10 % eggs and 500 NPC halves.
#include <benchmark/benchmark.h>

#include "editor/level_check.h"

namespace {

using namespace halvrost::editor;

constexpr std::uint16_t teleport = 404, trigger = 17, glob = 16, monster = 0x24F, npc_half = 1232, crate = 90;

LevelInfo bench_info() {
    LevelInfo info;
    info.family = [](std::uint16_t shape) -> std::uint8_t {
        switch (shape) {
        case teleport: return 8;
        case trigger: return 4;
        case glob: return 3;
        case monster: return 7;
        case crate: return 6;
        default: return 0;
        }
    };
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

}  // namespace
