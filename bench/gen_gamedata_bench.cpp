// The generator's catalogue: loading the generator kit of the sample data (dominated by the dark
// test), and the map grids and walk check of a level-sized item list (rooms up to about 22,000
// units, some 1,400 x 1,400 cells).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <unistd.h>

#include "gen/game_data.h"
#include "gen/map_grids.h"
#include "gen/walk_check.h"
#include "sample-data/generator_kit_data.h"

namespace {

using namespace halvrost::editor::gen;
namespace kit = halvrost::sample::kit_shape;
namespace fs = std::filesystem;

constexpr std::int32_t tile_size = 256;  // a 16 x 16-cell floor tile
constexpr std::int32_t room_size = 2048;
constexpr std::int32_t rooms_across = 11;
constexpr std::uint16_t door = 70;          // 1 x 6 x 12, a passage shape
constexpr std::uint16_t door_x = 169;       // 6 x 1 x 12, a passage shape
constexpr std::int32_t doorway_end = 1023;  // far edge of the wall piece that holds a room side's doorway

// The kit written once into a folder removed at exit.
struct KitFolder {
    fs::path path = fs::temp_directory_path() / ("halvrost-gen-bench-" + std::to_string(::getpid()));
    KitFolder() { halvrost::sample::write_generator_kit_files(path); }
    ~KitFolder() { fs::remove_all(path); }
};

const fs::path& kit_folder() {
    static const KitFolder folder;
    return folder.path;
}

const GameData& kit_data() {
    static const GameData data = GameData::load(kit_folder());
    return data;
}

MapItem item(std::uint16_t shape, std::int32_t x, std::int32_t y) {
    MapItem placed;
    placed.shape = shape;
    placed.x = x;
    placed.y = y;
    return placed;
}

// 11 x 11 rooms of 2048 units on one floor, walled along both axes with a doorway in each wall
// of each room, some doorways closed by a door that a lock names.
Result level() {
    Result result;
    const std::int32_t extent = rooms_across * room_size;
    for (std::int32_t y = tile_size - 1; y < extent; y += tile_size)
        for (std::int32_t x = tile_size - 1; x < extent; x += tile_size)
            result.items.push_back(item(kit::floor_a, x, y));
    for (std::int32_t line = room_size; line < extent; line += room_size)
        for (std::int32_t along = tile_size - 1; along < extent; along += tile_size) {
            if (along % room_size != doorway_end) {
                result.items.push_back(item(kit::walls_a, along, line + 15));
                result.items.push_back(item(kit::walls_a + 4, line + 15, along));
                continue;
            }
            // A 6-cell doorway at the piece's far end, then 8 and 2 cells of wall.
            for (const auto& [shape_x, shape_y, end] :
                 {std::tuple{door_x, door, along},
                  std::tuple{std::uint16_t(kit::walls_a + 1), std::uint16_t(kit::walls_a + 5), along - 96},
                  std::tuple{std::uint16_t(kit::walls_a + 3), std::uint16_t(kit::walls_a + 7), along - 224}}) {
                result.items.push_back(item(shape_x, end, line + 15));
                result.items.push_back(item(shape_y, line + 15, end));
            }
        }
    for (std::int32_t r = 0; r < rooms_across; ++r)
        for (std::int32_t c = 0; c < rooms_across; ++c) {
            Room room{
                .x0 = c * room_size, .y0 = r * room_size, .x1 = (c + 1) * room_size - 1, .y1 = (r + 1) * room_size - 1};
            result.rooms.push_back(room);
        }
    for (std::int32_t i = 1; i < 6; ++i) {
        const std::int32_t line = i * room_size + 15;
        result.locks.push_back({.room = i,
                                .key_room = i - 1,
                                .door_shape = door,
                                .door = {line, 1023, 0},
                                .key = {i * room_size - 500, 500, 0}});
    }
    result.start = {500, 500, 0};
    result.exit = {extent - 500, extent - 500, 0};
    return result;
}

void BM_GameDataLoad(benchmark::State& state) {
    const fs::path& folder = kit_folder();
    for (auto _ : state) benchmark::DoNotOptimize(GameData::load(folder));
}
BENCHMARK(BM_GameDataLoad)->Unit(benchmark::kMillisecond);

void BM_MapGrids(benchmark::State& state) {
    const Result result = level();
    const GameData& data = kit_data();
    for (auto _ : state) benchmark::DoNotOptimize(map_grids(result.items, data, 0));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(result.items.size()));
}
BENCHMARK(BM_MapGrids)->Unit(benchmark::kMillisecond);

void BM_CheckWalkable(benchmark::State& state) {
    const Result result = level();
    const GameData& data = kit_data();
    std::string problem = check_walkable(result, data);
    for (auto _ : state) benchmark::DoNotOptimize(problem = check_walkable(result, data));
    state.SetLabel(problem.empty() ? "passes" : problem);
}
BENCHMARK(BM_CheckWalkable)->Unit(benchmark::kMillisecond);

}  // namespace
