// Whole mission levels from the generator kit's source map, single thread, the catalogue warm:
// generate_mission_level over seeds 1-64 (mean and worst per level), the success rate and level
// rate over seeds 1-100, and a layout whose every one of the 40 attempts is built, walk-checked
// and then turned down.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "gen/build_mission.h"
#include "gen/game_data.h"
#include "gen/generate_mission.h"
#include "gen/mission_layout.h"
#include "gen/mod_data.h"
#include "gen/room_piece_cache.h"
#include "gen/walk_check.h"
#include "support/gen_kit.h"
#include "support/temp_dir.h"

namespace {

using namespace halvrost::editor::gen;
using Clock = std::chrono::steady_clock;

const GameData& kit() {
    static const GameData data = testing::kit_game_data_with_biomes();
    return data;
}

const std::filesystem::path& mod_data_folder() {
    static const halvrost::testing::TempDir folder;
    static const bool written = (testing::write_empty_map_archives(folder.path(), 4), true);
    (void)written;
    return folder.path();
}

struct Run {
    double seconds = 0;
    bool level = false;
};

Run generate(std::uint32_t seed) {
    ModData mod(mod_data_folder(), "");
    std::string error;
    const auto start = Clock::now();
    const bool level = !generate_mission_level(mod, kit(), seed, 1, error).empty();
    return {std::chrono::duration<double>(Clock::now() - start).count(), level};
}

// Per iteration every seed once; the counters give the mean and the worst level.
void over_seeds(benchmark::State& state, std::uint32_t last_seed) {
    double total = 0, worst = 0;
    std::int64_t levels = 0, runs = 0;
    for (auto _ : state)
        for (std::uint32_t seed = 1; seed <= last_seed; ++seed) {
            const Run run = generate(seed);
            total += run.seconds;
            worst = std::max(worst, run.seconds);
            levels += run.level;
            ++runs;
        }
    state.counters["mean_ms"] = 1000 * total / static_cast<double>(runs);
    state.counters["worst_ms"] = 1000 * worst;
    state.counters["levels_per_s"] = static_cast<double>(levels) / total;
    state.counters["success_pct"] = 100.0 * static_cast<double>(levels) / static_cast<double>(runs);
}

void BM_GenerateMissionLevel(benchmark::State& state) { over_seeds(state, 64); }
BENCHMARK(BM_GenerateMissionLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MissionSuccessRate(benchmark::State& state) { over_seeds(state, 100); }
BENCHMARK(BM_MissionSuccessRate)->Unit(benchmark::kMillisecond)->Iterations(1);

// The real build and walk check of every attempt, each level then turned down, so that all 40
// attempts run as they would over a source map where no layout walks.
void BM_LayOutMissionAllFail(benchmark::State& state) {
    constexpr std::uint32_t seed = 4;
    MissionOptions options{.seed = seed, .source_map = 1, .map = 1, .next_map = 1, .arrival_egg = 30, .first_card = 1};
    const std::vector<MissionStep> steps = mission_template(seed, &options.name);
    for (auto _ : state) {
        RoomPieceCache cache(kit());  // one per call, as lay_out_mission keeps it
        std::vector<std::uint8_t> occupancy;
        const LayoutStages stages{[&](const std::vector<MissionStep>& attempt_steps, const MissionOptions& attempt,
                                      const PieceExclusions& exclusions) {
                                      return build_mission(cache, attempt_steps, attempt, exclusions, occupancy);
                                  },
                                  [&](const Result& level, std::int32_t* choice) {
                                      const std::string problem = check_walkable(level, kit(), choice);
                                      return problem.empty() ? std::string("turned down") : problem;
                                  }};
        const Result result = lay_out_mission(steps, options, stages);
        benchmark::DoNotOptimize(result.report.size());
    }
}
BENCHMARK(BM_LayOutMissionAllFail)->Unit(benchmark::kMillisecond);

}  // namespace
