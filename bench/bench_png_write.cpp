// Building a capture PNG in memory: a 640 x 480 indexed frame and a 1920 x 1080 RGB picture.
// The time goes into the CRC-32 and the Adler-32 over every byte, and the copies.
#include <benchmark/benchmark.h>

#include "game/png_writer.h"

namespace {

void BM_PngIndexed640x480(benchmark::State& state) {
    halvrost::Surface8 frame(640, 480, 0);
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) frame.pixels[i] = static_cast<std::uint8_t>(i * 13);
    const halvrost::Palette palette{};
    for (auto _ : state) benchmark::DoNotOptimize(halvrost::png_indexed(frame, palette));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.pixels.size()));
}
BENCHMARK(BM_PngIndexed640x480)->Unit(benchmark::kMillisecond);

void BM_PngRgb1920x1080(benchmark::State& state) {
    halvrost::Bytes pixels(std::size_t{1920} * 1080 * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7);
    for (auto _ : state) benchmark::DoNotOptimize(halvrost::png_rgb(1920, 1080, pixels));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(pixels.size()));
}
BENCHMARK(BM_PngRgb1920x1080)->Unit(benchmark::kMillisecond);

}  // namespace
