// Maps of at most 64 KB whose glob eggs, over globs of at most 64 KB, expand past the generator's
// bounds: each cut into room pieces at heights 0 and 96 as the room-pieces job does, and taken as
// the source of a mission level as the mission job does, until the refusal. Beside them the map
// that takes most within the bounds, which is cut and laid out, and the rebuilding of a
// VASTMARK.JSON of 170,000 records, read and refused. Each reports its heap's peak (counted by the
// replaced allocation functions below) besides its time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

#include "gen/game_data.h"
#include "gen/generate_mission.h"
#include "gen/level_front_ends.h"
#include "gen/level_records.h"
#include "gen/mod_data.h"
#include "gen/room_extract.h"
#include "gen/similar_maps.h"
#include "sample-data/generator_kit_data.h"
#include "support/gen_kit.h"
#include "support/temp_dir.h"

namespace {

using namespace halvrost::editor::gen;
using halvrost::ShapeInfo;
namespace sample = halvrost::sample;

// Bytes the heap holds, and the most it held since the last reset. Each block carries its size in
// a header of the largest fundamental alignment, so that the count needs nothing of the C library.
std::atomic<std::size_t> held{0}, most_held{0};
constexpr std::size_t header = alignof(std::max_align_t);

void* allocate(std::size_t size) {
    void* block = std::malloc(size + header);
    if (block == nullptr) return nullptr;
    *static_cast<std::size_t*>(block) = size;
    const std::size_t now = held.fetch_add(size, std::memory_order_relaxed) + size;
    std::size_t most = most_held.load(std::memory_order_relaxed);
    while (now > most && !most_held.compare_exchange_weak(most, now, std::memory_order_relaxed)) {}
    return static_cast<char*>(block) + header;
}

void release(void* p) {
    if (p == nullptr) return;
    void* block = static_cast<char*>(p) - header;
    held.fetch_sub(*static_cast<std::size_t*>(block), std::memory_order_relaxed);
    std::free(block);
}

void* allocate_or_throw(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}

// The heap's peak while a call runs, in megabytes above what it held before.
template <typename Call>
double peak_mb(Call&& call) {
    const std::size_t before = held.load();
    most_held.store(before);
    call();
    return static_cast<double>(most_held.load() - before) / (1024.0 * 1024.0);
}

constexpr std::int32_t hostile_map = 70;  // past the maps that mission building compares
constexpr std::uint32_t two_cards_seed = 4;

enum class Glob { kit_largest, tiles_of_64_kb };

// The kit with glob eggs of one glob as map 70, `eggs` of them a chunk apart row after row over
// the world, and empty maps 5 to 69.
GameData hostile(Glob glob, std::size_t eggs) {
    GameData data = testing::kit_game_data_with_biomes();
    std::uint16_t number = testing::kit_largest_glob(data);
    if (glob == Glob::tiles_of_64_kb) {
        number = static_cast<std::uint16_t>(data.globs.size());
        data.globs.push_back(testing::tile_glob_of_64_kb());
    }
    data.maps.resize(hostile_map + 1);
    data.maps[hostile_map] = testing::glob_eggs_over_the_world(number, eggs);
    return data;
}

// The most that room cutting takes within the bounds: as many eggs of the kit's largest glob as
// the cells allow, and a floor tile in the world's far corner, so that the grids span the world.
GameData largest_within_bounds() {
    const GameData kit = testing::kit_game_data();
    const auto cells = [&](std::uint16_t shape) {
        const ShapeInfo& info = *kit.info(shape);
        return std::uint64_t{std::max<std::uint8_t>(info.footprint_x, 1)} * std::max<std::uint8_t>(info.footprint_y, 1);
    };
    std::uint64_t per_egg = 0;
    for (const GlobItem& item : kit.globs[testing::kit_largest_glob(kit)]) per_egg += cells(item.shape);
    GameData data = hostile(Glob::kit_largest, (most_expanded_cells - cells(sample::kit_shape::floor_a)) / per_egg);
    MapItem corner;
    corner.shape = sample::kit_shape::floor_a;
    corner.x = corner.y = 32767;
    data.maps[hostile_map].push_back(corner);
    return data;
}

void count_outcome(benchmark::State& state, double most_mb, bool refused) {
    state.counters["peak_heap_mb"] = most_mb;
    state.counters["refused"] = refused ? 1 : 0;
}

// The room-pieces job's work: the map cut at both heights, or refused.
void BM_PiecesOfGlobEggs(benchmark::State& state, const GameData& data) {
    double most_mb = 0;
    bool refused = false;
    for (auto _ : state)
        most_mb = std::max(most_mb, peak_mb([&] {
                               try {
                                   for (const std::int32_t z : {0, 96})
                                       benchmark::DoNotOptimize(extract_rooms(data, hostile_map, z, 256, 1100));
                               } catch (const GlobsTooLarge&) { refused = true; }
                           }));
    count_outcome(state, most_mb, refused);
}

// The mission job's work with the map as the source: a level laid out and stored, or refused.
void BM_MissionFromGlobEggs(benchmark::State& state, const GameData& data) {
    const halvrost::testing::TempDir folder;
    testing::write_empty_map_archives(folder.path(), 4);
    double most_mb = 0;
    bool refused = false;
    for (auto _ : state)
        most_mb = std::max(
            most_mb, peak_mb([&] {
                ModData mod(folder.path(), "");
                std::string error;
                try {
                    benchmark::DoNotOptimize(generate_mission_level(mod, data, two_cards_seed, hostile_map, error));
                } catch (const GlobsTooLarge&) { refused = true; }
            }));
    count_outcome(state, most_mb, refused);
}

const GameData& kit_largest_4096_eggs() {
    static const GameData data = hostile(Glob::kit_largest, 4096);
    return data;
}
const GameData& tiles_of_64_kb_256_eggs() {
    static const GameData data = hostile(Glob::tiles_of_64_kb, 256);
    return data;
}
const GameData& tiles_of_64_kb_4096_eggs() {
    static const GameData data = hostile(Glob::tiles_of_64_kb, 4096);
    return data;
}
const GameData& within_bounds() {
    static const GameData data = largest_within_bounds();
    return data;
}

BENCHMARK_CAPTURE(BM_PiecesOfGlobEggs, kit_largest_4096_eggs, kit_largest_4096_eggs())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PiecesOfGlobEggs, tiles_of_64_kb_256_eggs, tiles_of_64_kb_256_eggs())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PiecesOfGlobEggs, tiles_of_64_kb_4096_eggs, tiles_of_64_kb_4096_eggs())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PiecesOfGlobEggs, within_bounds, within_bounds())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MissionFromGlobEggs, kit_largest_4096_eggs, kit_largest_4096_eggs())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MissionFromGlobEggs, tiles_of_64_kb_256_eggs, tiles_of_64_kb_256_eggs())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MissionFromGlobEggs, tiles_of_64_kb_4096_eggs, tiles_of_64_kb_4096_eggs())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MissionFromGlobEggs, within_bounds, within_bounds())->Unit(benchmark::kMillisecond);

// The regenerate job's work on a VASTMARK.JSON of 170,000 mission records for maps 9 to 15 (10 MB):
// the file refused by its size, before it is read.
void BM_RegenerateFarTooManyRecords(benchmark::State& state) {
    const halvrost::testing::TempDir folder;
    std::ofstream(folder.path() / level_records_file, std::ios::binary) << testing::mission_records_json(170'000);
    testing::write_empty_map_archives(folder.path(), 16);
    const GameData data = testing::kit_game_data_with_biomes();
    double most_mb = 0;
    bool refused = false;
    for (auto _ : state)
        most_mb = std::max(most_mb, peak_mb([&] {
                               ModData mod(folder.path(), "");
                               std::string error;
                               try {
                                   const auto read = read_level_records(folder.path(), &error);
                                   refused = read && regenerate_levels(mod, data, *read, error).empty();
                               } catch (const LevelRecordsTooLarge&) {
                                   refused = true;
                               }
                           }));
    count_outcome(state, most_mb, refused);
}
BENCHMARK(BM_RegenerateFarTooManyRecords)->Unit(benchmark::kMillisecond);

}  // namespace

// Every form that a library may pair with another, so that no block of this malloc reaches another
// library's free; the aligned forms keep their own.
void* operator new(std::size_t size) { return allocate_or_throw(size); }
void* operator new[](std::size_t size) { return allocate_or_throw(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
