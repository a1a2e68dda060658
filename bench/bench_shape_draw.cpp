// Shape frame drawing in drawn pixels per second, shape decoding per frame, and a line of text.
#include <benchmark/benchmark.h>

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

struct Fixture {
    Bytes bytes;
    ShapeFrame frame;
    explicit Fixture(bool one_colour)
        : bytes(sample::encode_shape({test_picture(one_colour)}, {.compressed = one_colour, .prefix = false})),
          frame(read_shape_frame(bytes, 0, 0)) {}
};

BlendData translucent_blend() {
    BlendData blend;
    for (int i = 0; i < 2048; ++i) blend[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 13);
    for (int c = 0; c < 256; ++c) blend[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(1 + c % 7);
    return blend;
}

// x is where the hot spot goes on a 256 x 256 surface; the frame is centred on it.
void draw_frames(benchmark::State& state, bool one_colour, bool mirrored, bool blended, int x) {
    const Fixture fixture(one_colour);
    const BlendData blend = translucent_blend();
    Surface8 surface(256, 256, 0);
    const std::int64_t visible = std::min(x + side / 2, surface.width) - std::max(x - side / 2, 0);
    for (auto _ : state) {
        fixture.frame.draw(surface, x, 128, mirrored, blended ? &blend : nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * visible * side);  // items are drawn pixels
}

void BM_DrawLiteralRuns(benchmark::State& state) { draw_frames(state, false, false, false, 128); }
void BM_DrawOneColourRuns(benchmark::State& state) { draw_frames(state, true, false, false, 128); }
void BM_DrawMirrored(benchmark::State& state) { draw_frames(state, false, true, false, 128); }
void BM_DrawBlendedLiteral(benchmark::State& state) { draw_frames(state, false, false, true, 128); }
void BM_DrawBlendedOneColour(benchmark::State& state) { draw_frames(state, true, false, true, 128); }
void BM_DrawHalfClipped(benchmark::State& state) { draw_frames(state, false, false, false, 0); }
BENCHMARK(BM_DrawLiteralRuns);
BENCHMARK(BM_DrawOneColourRuns);
BENCHMARK(BM_DrawMirrored);
BENCHMARK(BM_DrawBlendedLiteral);
BENCHMARK(BM_DrawBlendedOneColour);
BENCHMARK(BM_DrawHalfClipped);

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
