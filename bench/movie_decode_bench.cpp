// Decoding one whole movie frame, every band, with half of its pixels changed from the previous
// frame in runs of 4 (many short runs, the codec's costly case): a 640 x 480 frame at full resolution (15 bands) and a
// 320 x 200 frame in half mode (5 bands). The player spreads these bands over a frame's 66.7 ms.
#include <benchmark/benchmark.h>

#include "audio/movie/rrv_codec.h"
#include "sample-data/movie_data.h"
#include "sample-data/rrv_encoder.h"

namespace {

using namespace halvrost;

void decode_frame(benchmark::State& state, int width, int height, int bands, bool half) {
    const sample::MovieFrame previous = sample::sample_movie_frame(width, height, 0, half);
    sample::MovieFrame next = previous;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((x / 4 + y) % 2 == 0) next.pixels[std::size_t(y * width + x)] ^= 0x55;
    const Bytes chunk = sample::encode_rrv_frame(previous, next, bands, half);
    Surface8 frame(width, height, 0);
    frame.pixels = previous.pixels;
    // Decoding a chunk over its own result writes the same pixels, so every pass costs the same.
    for (auto _ : state) {
        for (int band = 0; band < bands; ++band) decode_band(chunk, band, bands, half, frame);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
    state.counters["chunk_bytes"] = static_cast<double>(chunk.size());
}

void BM_DecodeFullFrame640x480(benchmark::State& state) { decode_frame(state, 640, 480, 15, false); }
void BM_DecodeHalfFrame320x200(benchmark::State& state) { decode_frame(state, 320, 200, 5, true); }

BENCHMARK(BM_DecodeFullFrame640x480)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeHalfFrame320x200)->Unit(benchmark::kMicrosecond);

}  // namespace
