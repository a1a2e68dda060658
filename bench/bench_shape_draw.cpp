// Shape frame drawing in drawn pixels per second, shape decoding per frame, and a line of text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "gamedata/font.h"
#include "gamedata/shape.h"
#include "sample-data/fonts_data.h"
#include "sample-data/shape_encoder.h"

namespace {

using namespace halvrost;

constexpr int side = 64;

// A 64 x 64 frame whose lines are one literal run (many colours) or one one-colour run.
sample::Picture test_picture(bool one_colour) {
    sample::Picture p(side, side, side / 2, side / 2);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) p.at(x, y) = one_colour ? 1 + y % 200 : (x * 7 + y) % 256;
    return p;
}

// A 64 x 64 frame of short runs as real sprites have: runs of 1 to 6 pixels between gaps of 1
// to 3, their lengths drawn from a fixed pseudo-random sequence; every third run is one colour
// (a one-colour run in a compressed frame when it is 3 or longer).
sample::Picture short_runs_picture() {
    sample::Picture p(side, side, side / 2, side / 2);
    std::uint32_t seed = 1;
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
    };
    for (int y = 0, k = 0; y < side; ++y) {
        for (int x = 1 + next(3); x < side; x += 1 + next(3), ++k) {
            const int colour = 1 + next(250);
            for (const int end = std::min(side, x + 1 + next(6)); x < end; ++x)
                p.at(x, y) = k % 3 == 0 ? colour : (colour + x) % 256;
        }
    }
    return p;
}

struct Fixture {
    Bytes bytes;
    ShapeFrame frame;
    Fixture(const sample::Picture& picture, bool compressed)
        : bytes(sample::encode_shape({picture}, {.compressed = compressed, .prefix = false})),
          frame(read_shape_frame(bytes, 0, 0)) {}
};

BlendData translucent_blend() {
    BlendData blend;
    for (int i = 0; i < 2048; ++i) blend[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 13);
    for (int c = 0; c < 256; ++c) blend[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(1 + c % 7);
    return blend;
}

// The opaque pixels of the picture that land on the surface when its hot spot is at column x.
std::int64_t drawn_pixels(const sample::Picture& picture, const Surface8& surface, int x) {
    std::int64_t count = 0;
    for (int v = 0; v < picture.height; ++v)
        for (int u = 0; u < picture.width; ++u) {
            const int column = x - picture.x_offset + u;
            count += picture.at(u, v) != sample::transparent && column >= 0 && column < surface.width;
        }
    return count;
}

// x is where the hot spot goes on a 256 x 256 surface; the frame is centred on it.
void draw_frames(benchmark::State& state, const sample::Picture& picture, bool compressed, bool mirrored,
                 bool blended, int x) {
    const Fixture fixture(picture, compressed);
    const BlendData blend = translucent_blend();
    Surface8 surface(256, 256, 0);
    for (auto _ : state) {
        fixture.frame.draw(surface, x, 128, mirrored, blended ? &blend : nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * drawn_pixels(picture, surface, x));  // items are drawn pixels
}

void BM_DrawLiteralRuns(benchmark::State& state) { draw_frames(state, test_picture(false), false, false, false, 128); }
void BM_DrawOneColourRuns(benchmark::State& state) { draw_frames(state, test_picture(true), true, false, false, 128); }
void BM_DrawMirrored(benchmark::State& state) { draw_frames(state, test_picture(false), false, true, false, 128); }
void BM_DrawBlendedLiteral(benchmark::State& state) { draw_frames(state, test_picture(false), false, false, true, 128); }
void BM_DrawBlendedOneColour(benchmark::State& state) { draw_frames(state, test_picture(true), true, false, true, 128); }
void BM_DrawHalfClipped(benchmark::State& state) { draw_frames(state, test_picture(false), false, false, false, 0); }
void BM_DrawShortRuns(benchmark::State& state) { draw_frames(state, short_runs_picture(), true, false, false, 128); }
void BM_DrawShortRunsMirrored(benchmark::State& state) { draw_frames(state, short_runs_picture(), true, true, false, 128); }
void BM_DrawShortRunsBlended(benchmark::State& state) { draw_frames(state, short_runs_picture(), true, false, true, 128); }
void BM_DrawShortRunsClipped(benchmark::State& state) { draw_frames(state, short_runs_picture(), true, false, false, 0); }
BENCHMARK(BM_DrawLiteralRuns);
BENCHMARK(BM_DrawOneColourRuns);
BENCHMARK(BM_DrawMirrored);
BENCHMARK(BM_DrawBlendedLiteral);
BENCHMARK(BM_DrawBlendedOneColour);
BENCHMARK(BM_DrawHalfClipped);
BENCHMARK(BM_DrawShortRuns);
BENCHMARK(BM_DrawShortRunsMirrored);
BENCHMARK(BM_DrawShortRunsBlended);
BENCHMARK(BM_DrawShortRunsClipped);

void BM_ReadShape100Frames(benchmark::State& state) {
    const std::vector<sample::Picture> frames(100, test_picture(false));
    const Bytes bytes = sample::encode_shape(frames, {.compressed = true, .prefix = true});
    for (auto _ : state) benchmark::DoNotOptimize(read_shape(bytes, false, false));
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ReadShape100Frames);

void BM_DrawText60(benchmark::State& state) {
    const FontSet fonts(FlexArchive(sample::fonts_file(), "FONTS.FLX"));
    Font font(fonts, 0);
    Surface8 surface(640, 480, 0);
    const std::string line = "The quick brown fox jumps over the lazy dog, 0123456789 ok!!";
    for (auto _ : state) {
        font.draw_text(surface, 10, 100, line, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}
BENCHMARK(BM_DrawText60);

}  // namespace
