// The performance overlay: its periods and lines, the header lines, its colours and its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/perf_overlay.h"
#include "lighting/world_lighting.h"
#include "sample-data/fonts_data.h"

namespace halvrost {
namespace {

using Lines = std::vector<std::string>;

// Builds a sample whose frame time alone is set; the other times keep their defaults, which print
// as 0.0 in the second line of the long-first-frame test.
FrameTimes frame_of(double ms) {
    FrameTimes times;
    times.frame = ms;
    return times;
}

// Thirty samples of 16.7 ms sum to 501 ms, the first count to pass 500 ms; 1000 / 16.7 is 59.9,
// shown rounded as 60 FPS.
TEST(PerfOverlay, LinesAppearOnceHalfASecondOfFramesHasPassed) {
    PerfOverlay overlay;
    const FrameTimes frame{.frame = 16.7, .game = 1.0, .draw = 2.0, .light = 3.0, .show = 10.0};
    for (int i = 0; i < 29; ++i) overlay.add_sample(frame, nullptr);
    EXPECT_TRUE(overlay.lines().empty()) << "29 samples make 484.3 ms";
    overlay.add_sample(frame, nullptr);
    EXPECT_EQ(overlay.lines(), (Lines{"60 FPS  FRAME 16.7 MS  WORST 16.7", "GAME 1.0  DRAW 2.0  LIGHT 3.0  SHOW 10.0"}));
    // The sums start again: the lines stay until the next period ends.
    overlay.add_sample(frame_of(100), nullptr);
    EXPECT_EQ(overlay.lines()[0], "60 FPS  FRAME 16.7 MS  WORST 16.7");
    // The new period holds 100 + 400 = 500 ms over two samples: mean 250.0, worst 400.0, and 1000
    // / 250 gives 4 FPS.
    overlay.add_sample(frame_of(400), nullptr);
    EXPECT_EQ(overlay.lines()[0], "4 FPS  FRAME 250.0 MS  WORST 400.0");
}

// 600 ms passes the half second on its own, so one sample closes the period; 1000 / 600 is 1.67,
// shown as 2 FPS.
TEST(PerfOverlay, ALongFirstFrameRebuildsAtOnce) {
    PerfOverlay overlay;
    overlay.add_sample(frame_of(600), nullptr);
    EXPECT_EQ(overlay.lines(), (Lines{"2 FPS  FRAME 600.0 MS  WORST 600.0", "GAME 0.0  DRAW 0.0  LIGHT 0.0  SHOW 0.0"}));
}

// Distinct times for each lighting stage, so each printed figure shows which field it came from;
// the busiest tile is only non-zero on the graphics path.
LightingStats lit_frame(bool gpu) {
    return {.capture_ms = 2,
            .gather_ms = 4,
            .packing_ms = 6,
            .processor_ms = 8,
            .send_ms = 1,
            .shade_ms = 3,
            .read_ms = 5,
            .graphics_used = gpu,
            .light_count = 12,
            .box_count = 30,
            .puff_count = 7,
            .most_lights_in_tile = gpu ? 9u : 0u};
}

TEST(PerfOverlay, LightingLinesAverageOverLitSamplesOnly) {
    struct Case {
        const char* name;
        bool gpu;
        Lines lighting_lines;
    };
    // The processor path shows PROCESSOR and no GPU line, while the graphics path shows packing as
    // PREPARE plus a line of SEND, SHADE and READ; neither shows the other's stage.
    const Case cases[] = {
        {"processor", false, {"CAPTURE 2.0  GATHER 4.0  PROCESSOR 8.0", "LIGHTS 12  BOXES 30  PUFFS 7  TILE 0"}},
        {"graphics_processor",
         true,
         {"CAPTURE 2.0  GATHER 4.0  PREPARE 6.0", "GPU: SEND 1.0  SHADE 3.0  READ 5.0",
          "LIGHTS 12  BOXES 30  PUFFS 7  TILE 9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PerfOverlay overlay;
        const LightingStats stats = lit_frame(c.gpu);
        // The two 250 ms samples close the period together, yet the lighting figures equal one lit
        // sample's, so the average divides by lit samples only.
        overlay.add_sample(frame_of(250), nullptr);  // an unlit sample does not dilute the lighting's averages
        overlay.add_sample(frame_of(250), &stats);
        ASSERT_EQ(overlay.lines().size(), 2 + c.lighting_lines.size());
        EXPECT_EQ(Lines(overlay.lines().begin() + 2, overlay.lines().end()), c.lighting_lines);
    }
}

// Quality outside 0 to 2 is clamped to LOW or HIGH, the graphics description is ignored while
// lighting is off, and a present description becomes a second line.
TEST(PerfOverlay, HeaderLines) {
    struct Case {
        const char* name;
        bool lighting;
        std::int32_t quality;
        std::optional<std::string_view> gpu;
        Lines expected;
    };
    const std::string long_description = "4.6 (Core Profile) Mesa 22.3.6 / llvmpipe (LLVM 15.0.6, 256 bits) and more";
    const Case cases[] = {
        {"off", false, 2, "ignored", {"VIEW 960X540  LIGHTING OFF"}},
        {"low", true, 0, std::nullopt, {"VIEW 960X540  LIGHTING LOW"}},
        {"medium", true, 1, std::nullopt, {"VIEW 960X540  LIGHTING MEDIUM"}},
        {"above_range_is_high", true, 5, std::nullopt, {"VIEW 960X540  LIGHTING HIGH"}},
        {"below_range_is_low", true, -1, std::nullopt, {"VIEW 960X540  LIGHTING LOW"}},
        {"gpu_in_upper_case_cut_to_60",
         true,
         1,
         long_description,
         {"VIEW 960X540  LIGHTING MEDIUM", "4.6 (CORE PROFILE) MESA 22.3.6 / LLVMPIPE (LLVM 15.0.6, 256 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config settings;
        settings.lighting = c.lighting;
        settings.lightingquality = c.quality;
        EXPECT_EQ(overlay_header_lines(settings, 960, 540, c.gpu), c.expected);
    }
}

// Entries are stored as consecutive red, green, blue bytes, so entry n starts at byte 3n.
void set_colour(Palette& palette, int entry, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    palette[entry * 3] = r;
    palette[entry * 3 + 1] = g;
    palette[entry * 3 + 2] = b;
}

TEST(PerfOverlay, ColoursSkipEntriesOneToFourteenAndPreferTheLowestIndex) {
    Palette palette;
    // Every entry starts as the same grey, so with nothing set the ties fall to the lowest
    // eligible index: entry 0 for the box.
    palette.fill(100);
    set_colour(palette, 3, 255, 255, 255);  // never used, however bright
    set_colour(palette, 7, 0, 0, 0);        // never used, however dark
    set_colour(palette, 40, 255, 255, 254);
    set_colour(palette, 90, 254, 255, 255);  // 3 * 254 + 6 * 255 + 255 = 2547 < 2549 of entry 40
    set_colour(palette, 120, 255, 255, 254);  // ties with 40: the lower index wins
    EXPECT_EQ(overlay_colours(palette), (OverlayColours{.text = 40, .box = 0}));
    // Entries 200 and 201 are now darker than entry 0 and tie with each other, so the lower one,
    // 200, becomes the box.
    set_colour(palette, 0, 10, 10, 10);
    set_colour(palette, 200, 0, 0, 1);
    set_colour(palette, 201, 0, 0, 1);
    EXPECT_EQ(overlay_colours(palette), (OverlayColours{.text = 40, .box = 200}));
    set_colour(palette, 0, 0, 0, 1);  // entry 0 wins a tie
    EXPECT_EQ(overlay_colours(palette), (OverlayColours{.text = 40, .box = 0}));
}

TEST(PerfOverlay, BoxIsClippedToTheFrame) {
    // With three lines the box ends at 44, and with one line at 20, so each line adds 12 rows.
    EXPECT_EQ(overlay_box(640, 480, 100, 3), (OverlayBox{2, 3, 110, 44}));
    // The last two values are held to one less than the frame's height here and its width below,
    // so the box never leaves the frame.
    EXPECT_EQ(overlay_box(640, 20, 100, 3), (OverlayBox{2, 3, 110, 19}));
    EXPECT_EQ(overlay_box(50, 480, 100, 1), (OverlayBox{2, 3, 49, 20}));
}

TEST(PerfOverlay, DrawPaintsTheBoxThenTheLinesInTheTextColour) {
    const FontSet fonts(FlexArchive(sample::fonts_file(), "FONTS.FLX"));
    Palette palette;
    // Every entry but 0 and 77 is the grey 128, so a pixel of index 128 would show that some other
    // entry was picked.
    palette.fill(128);
    set_colour(palette, 0, 0, 0, 0);
    set_colour(palette, 77, 255, 255, 255);
    // A 200 by 20 frame filled with index 5, so any pixel still 5 was left untouched by the
    // overlay.
    Surface8 frame(200, 20, 5);
    draw_perf_overlay(frame, fonts, palette, {"2 FPS"}, {"VIEW 200X20  LIGHTING OFF"});
    const auto at = [&](int x, int y) { return frame.pixels[static_cast<std::size_t>(y * frame.width + x)]; };
    for (int y = 0; y < 3; ++y) EXPECT_EQ(at(2, y), 5) << "row " << y << " is above the box";
    for (int y = 3; y < 20; ++y) EXPECT_EQ(at(2, y), 0) << "row " << y << " is in the box";
    EXPECT_EQ(at(1, 10), 5) << "column 1 is left of the box";
    // The first line's glyphs stand on y = line height + 6 (font 6's glyphs are 5 rows high).
    const int baseline = sample::sample_glyph_height(6) + 6;
    int text_pixels = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 200; ++x) text_pixels += at(x, y) == 77;
    EXPECT_GT(text_pixels, 0);
    // Two rows under the first line's baseline lie between the lines, where only the box colour
    // may appear.
    for (int x = 0; x < 200; ++x) EXPECT_NE(at(x, baseline + 2), 77) << "nothing below the first line's baseline";
    EXPECT_EQ(std::count(frame.pixels.begin(), frame.pixels.end(), 128), 0) << "no other colour is used";
}

}  // namespace
}  // namespace halvrost
