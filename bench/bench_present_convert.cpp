// The pixel conversion behind presenting a frame: an 8-bit frame through the palette table, and a
// 32-bit lit picture through the gamma table (identity and 2.0), at 640 x 480, 1280 x 720 and
// 1920 x 1080, into a texture-like buffer of the same size.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/present_convert.h"

namespace {

using namespace halvrost;

struct Texture {
    std::int32_t width, height;
    std::vector<std::uint32_t> pixels;
    Texture(std::int32_t w, std::int32_t h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}
    PixelTarget target() { return {.pixels = pixels.data(), .width = width, .height = height, .pitch = width * 4}; }
};

void BM_PresentIndexed(benchmark::State& state) {
    const auto width = static_cast<std::int32_t>(state.range(0)), height = static_cast<std::int32_t>(state.range(1));
    Surface8 frame(width, height, 0);
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) frame.pixels[i] = static_cast<std::uint8_t>(i * 13);
    Palette palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<std::uint8_t>(i * 7);
    const OutputGamma gamma = gamma_table(1.4);
    Texture texture(width, height);
    for (auto _ : state) {
        // The table is built per frame, as presenting does.
        const PalettePixels table = palette_pixels(palette, gamma);
        copy_indexed(frame, table, texture.target());
        benchmark::DoNotOptimize(texture.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}

void BM_PresentRgb(benchmark::State& state) {
    const auto width = static_cast<std::int32_t>(state.range(0)), height = static_cast<std::int32_t>(state.range(1));
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
    const OutputGamma gamma = gamma_table(state.range(2) != 0 ? 2.0 : 1.0);
    Texture texture(width, height);
    for (auto _ : state) {
        copy_rgb(pixels, width, height, gamma, texture.target());
        benchmark::DoNotOptimize(texture.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}

BENCHMARK(BM_PresentIndexed)->Args({640, 480})->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentRgb)
    ->ArgNames({"w", "h", "gamma"})
    ->Args({640, 480, 0})
    ->Args({1280, 720, 0})
    ->Args({1920, 1080, 0})
    ->Args({640, 480, 1})
    ->Args({1280, 720, 1})
    ->Args({1920, 1080, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
