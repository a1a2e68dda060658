// Game::render, the whole 8-bit frame, on the sample data with a room of about 1,350 items (floor
// tiles, crates and walls), lighting off, for 640 x 480, 960 x 540 and 1920 x 1080 frames, which
// show about 700, 1,000 and all of them (time per frame; items = entries drawn).
#include <benchmark/benchmark.h>

#include <memory>

#include "game/game.h"
#include "gamedata/diagnostics.h"
#include "sample-data/game_folder_data.h"
#include "sample-data/sample_data.h"
#include "sample-data/type_flags_data.h"
#include "support/temp_dir.h"
#include "world/world.h"

namespace {

using namespace halvrost;

constexpr std::int32_t base = 4096;  // the room's far corner, in world units
constexpr std::int32_t step = 64;    // one floor tile
constexpr std::int32_t tiles = 26;  // tiles per side; two items per tile

// A Game over a fresh copy of the sample data, its World holding the room with the camera on it.
struct RenderedGame {
    testing::TempDir dir;
    std::unique_ptr<Game> game;

    RenderedGame() {
        sample::write_sample_data(dir / "sample");
        sample::write_game_folder(dir / "sample", dir / "data", sample::game_folder_variants()[0]);
        game = std::make_unique<Game>(dir / "data", "", "");
        game->settings().lighting = false;
        World& world = game->world();
        std::uint16_t id = 256;
        auto put = [&](std::uint16_t shape, std::int32_t x, std::int32_t y, std::int32_t z) {
            world.insert_item({.id = id++, .shape = shape, .x = x, .y = y, .z = z});
        };
        for (std::int32_t i = 1; i <= tiles; ++i) {
            for (std::int32_t j = 1; j <= tiles; ++j) {
                const std::int32_t x = base + step * i, y = base + step * j;
                put(sample::render_shape::floor, x, y, 0);
                if ((i + j) % 2 == 0) put(sample::collision_shape::crate, x - 16, y - 16, 0);
                if ((i + j) % 4 == 0) put(sample::collision_shape::crate, x - 16, y - 16, 16);
                if (j % 4 == 0) put(sample::collision_shape::wall, x, y - 32, 0);
            }
        }
        const std::int32_t middle = base + step * tiles / 2;
        world.set_camera(middle, middle, 0);
    }
};

RenderedGame& rendered_game() {
    static RenderedGame game;
    return game;
}

void BM_GameRender(benchmark::State& state) {
    set_diagnostic_sink([](std::string_view) {});
    Game& game = *rendered_game().game;
    Surface8 frame(static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)), 0);
    RenderStats stats;
    for (auto _ : state) {
        game.render(frame, &stats);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
    state.counters["items"] = static_cast<double>(stats.drawn);
}
BENCHMARK(BM_GameRender)->Args({640, 480})->Args({960, 540})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
