// The credits: loading the three files, and the script traced frame by frame with its waits,
// page ends and fades.

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "support/error_text.h"
#include "gamedata/bytes.h"
#include "sample-data/help_credits_data.h"
#include "sample-data/palette_data.h"
#include "sample-data/sample_data.h"
#include "ui/screen_fixture.h"
#include "support/temp_dir.h"
#include "ui/credits_screen.h"

namespace halvrost {
namespace {

using namespace std::string_view_literals;

// Any pixel not equal to this value is taken as drawn text.
constexpr std::uint8_t background = 200;

Bytes script(std::string_view text) { return Bytes(text.begin(), text.end()); }

// A plain picture whose palette is full white, so the fade level shows in every component.
CreditsData plain_credits(std::string_view text, std::int32_t width = 640, std::int32_t height = 480) {
    CreditsData data;
    data.width = width;
    data.height = height;
    data.pixels.assign(static_cast<std::size_t>(width * height), background);
    // With a full-white palette, component 0 alone shows the fade level.
    data.palette.fill(0xFF);
    data.script = script(text);
    return data;
}

// The glyphs of a line whose pen was at y lie in the rows y - height .. y - 1.
bool line_drawn(const Surface8& picture, std::int32_t y, std::int32_t height) {
    // Rows are clamped to the picture, so a pen near the top or past the bottom is still checked
    // without going out of range.
    for (std::int32_t row = std::max(0, y - height); row < std::min(y, picture.height); ++row)
        for (std::int32_t x = 0; x < picture.width; ++x)
            if (testing::pixel(picture, x, row) != background) return true;
    return false;
}

// Full white gives level 0 and black gives level 63, from the six-bit value of the first
// component.
std::int32_t shown_level(const CreditsScreen& s) { return 63 - (s.palette()[0] >> 2); }

class CreditsTest : public ::testing::Test {
protected:
    FontSet fonts = testing::sample_font_set();
    // These are the glyph heights of fonts 16 and 17, used to find where each line's ink lies
    // above its pen.
    std::int32_t h16 = Font(fonts, 16).text_size("A").height;
    std::int32_t h17 = Font(fonts, 17).text_size("B").height;
};

TEST_F(CreditsTest, ExampleScriptTracedFrameByFrame) {
    const CreditsData data = plain_credits(sample::example_credits_script);
    CreditsScreen s(data, fonts);
    // The second line sits one font-16 height plus 4 below the first line's pen at 80.
    const std::int32_t y_b = 80 + h16 + 4;
    std::vector<std::int32_t> levels;  // every palette a fade step applied, in order
    struct Seen {
        std::int32_t a = -1, b = -1, cleared = -1, c = -1, done = -1;
    } seen;
    for (std::int32_t frame = 0; frame < 400 && !s.done(); ++frame) {
        const bool fading_before = s.fading();
        s.step(static_cast<std::uint64_t>(frame));
        // The level is taken both when a fade starts and after each fade_step, so each fade shows
        // its starting level too.
        if (!fading_before && s.fading()) levels.push_back(shown_level(s));
        if (s.fading()) {
            s.fade_step();
            levels.push_back(shown_level(s));
        }
        const Surface8& p = s.picture();
        if (seen.a < 0 && line_drawn(p, 80, h16)) seen.a = frame;
        if (seen.b < 0 && line_drawn(p, y_b, h16)) seen.b = frame;
        if (seen.b >= 0 && seen.cleared < 0 && !line_drawn(p, 80, h16) && !line_drawn(p, y_b, h16)) seen.cleared = frame;
        if (seen.c < 0 && line_drawn(p, 20, h16)) seen.c = frame;
        if (s.done()) seen.done = frame;
    }
    // A fades in over frames 0 to 15, waits 64 frames, B follows; the fade out ends at frame 95,
    // and frame 96 restores the picture, writes C at y 20 and fades it in; 64 frames later: done.
    EXPECT_EQ(seen.a, 0);
    // The second line arrives at 80 frames, which is 16 fade-in frames plus the 64-frame wait.
    EXPECT_EQ(seen.b, 80);
    EXPECT_EQ(seen.cleared, 96);
    EXPECT_EQ(seen.c, 96);
    // Done comes at 96 + 16 + 64 = 176.
    EXPECT_EQ(seen.done, 176);
    EXPECT_EQ(s.position(), data.script.size() - 1) << "stays on the '#'";

    std::vector<std::int32_t> fade_in, fade_out;
    // Each fade moves 4 levels a step and ends exactly on its limit: 63, 59 … 3, 0 going in, and
    // 0, 4 … 60, 63 going out, 17 values each.
    for (std::int32_t l = 63; l > 0; l -= 4) fade_in.push_back(l);
    fade_in.push_back(0);
    for (std::int32_t l = 0; l < 63; l += 4) fade_out.push_back(l);
    fade_out.push_back(63);
    ASSERT_EQ(fade_in.size(), 17u);
    std::vector<std::int32_t> expected = fade_in;
    expected.insert(expected.end(), fade_out.begin(), fade_out.end());
    expected.insert(expected.end(), fade_in.begin(), fade_in.end());
    EXPECT_EQ(levels, expected);
}

TEST_F(CreditsTest, LinesCentredAndPlaced) {
    const CreditsData data = plain_credits("@A\0$B\0!\x2c\x01@C\0*"sv);
    CreditsScreen s(data, fonts);
    s.update(0);
    const Surface8& p = s.picture();
    EXPECT_TRUE(line_drawn(p, 80, h16));
    // The second line is placed by font 16's height but drawn with font 17's glyphs.
    EXPECT_TRUE(line_drawn(p, 80 + h16 + 4, h17));
    EXPECT_TRUE(line_drawn(p, 300, h16));
    // After a line, the pen moves down by font 16's height plus 4.
    EXPECT_EQ(s.y(), 300 + h16 + 4);
    const std::int32_t w = Font(fonts, 16).text_size("A").width;
    const std::int32_t x = (640 - w) / 2;
    bool inside = false;
    // The centred glyph's left edge is at x, and the pixel just left of it on the pen row is still
    // background.
    for (std::int32_t row = 74; row < 80; ++row) inside |= testing::pixel(p, x, row) != background;
    EXPECT_TRUE(inside);
    EXPECT_EQ(testing::pixel(p, x - 1, 79), background);
}

TEST_F(CreditsTest, SmallPictureClipsLinesAndClosedStops) {
    // The picture here is only 330 x 40, far smaller than the 640 x 480 screen.
    const CreditsData data = plain_credits("@WIDE LINE\0!\x05\x00@X\0*"sv, 330, 40);
    CreditsScreen s(data, fonts);
    // A closed screen ignores update, so the script position stays 0.
    s.close();
    s.update(0);
    EXPECT_EQ(s.position(), 0u) << "closed credits do not step";
    CreditsScreen open(data, fonts);
    open.update(0);
    EXPECT_FALSE(open.done());
    EXPECT_EQ(open.picture().pixels.size(), data.pixels.size());
    Surface8 layer(640, 480, 9);
    open.draw(layer);
    EXPECT_EQ(testing::pixel(layer, 0, 0), background);
    EXPECT_EQ(testing::pixel(layer, 329, 39), open.picture().pixels.back());
    // draw copies the picture to the top-left corner and writes 0 outside it, overwriting the
    // layer's 9.
    EXPECT_EQ(testing::pixel(layer, 330, 0), 0);
    EXPECT_EQ(testing::pixel(layer, 0, 40), 0);
}

TEST_F(CreditsTest, TruncatedPositionThrowsFromTheStepAndFailsTheLoad) {
    const CreditsData data = plain_credits(sample::truncated_credits_script);
    CreditsScreen s(data, fonts);
    s.update(0);  // fades A in and waits
    // Frames 0 to 79 cover the fade-in and the 64-frame wait; the next step then reads beyond the
    // truncated script and throws.
    for (std::uint64_t frame = 1; frame < 80; ++frame) s.update(frame);
    EXPECT_THROW(s.update(80), ReadPastEnd);

    testing::TempDir dir;
    sample::write_help_and_credits(dir.path());
    const DataPaths paths(dir.path(), {}, {});
    // The credits are loaded from the files the sample data writes: the picture, the script and
    // palette file 1 widened.
    const CreditsData loaded = load_credits(paths);
    EXPECT_EQ(loaded.width, 640);
    EXPECT_EQ(loaded.pixels[0], sample::bmp_pixel({.seed = 4}, 0, 0));
    EXPECT_EQ(loaded.script, script(sample::example_credits_script));
    EXPECT_EQ(loaded.palette[3], widen_component(sample::palette_file(1)[3]));

    std::filesystem::copy_file(dir / "help-variants/CREDITS-TRUNCATED.DAT", dir / "STATIC/CREDITS.DAT",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(testing::error_text([&] { load_credits(paths); }),
              (dir / "STATIC/CREDITS.DAT").string() + ": read past end of data");
    std::filesystem::copy_file(dir / "help-variants/NEGATIVE.DAT", dir / "STATIC/CRED.DAT",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(testing::error_text([&] { load_credits(paths); }), (dir / "STATIC/CRED.DAT").string() + ": not an 8-bit BMP");
    std::filesystem::remove(dir / "STATIC/CRED.DAT");
    // rfind at position 0 tests that the message starts with "cannot open " once the picture file
    // is gone.
    EXPECT_EQ(testing::error_text([&] { load_credits(paths); }).rfind("cannot open ", 0), 0u);
}

}  // namespace
}  // namespace halvrost
