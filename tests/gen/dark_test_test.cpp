/*
 * Checks the dark-frame test on shapes. A palette gives colour 1 a red + green + blue sum of 59
 * and colour 2 a sum of 60. Ten-pixel rows with chosen dark and light counts are encoded with
 * sample::encode_shape and read back. The first test probes is_dark_frame's threshold. The second
 * packs wall, floor, coded, short and cut entries into a Flex archive and checks what
 * find_dark_frames reports and what DarkTest::is_dark_piece answers.
 */
#include "gen/dark_test.h"

#include <gtest/gtest.h>

#include "gen/game_data.h"
#include "gen_fixtures.h"
#include "sample-data/shape_encoder.h"

namespace halvrost::editor::gen {
namespace {

constexpr int dark = 1;   // red + green + blue = 59
constexpr int light = 2;  // red + green + blue = 60

// Three bytes per colour index, and every colour but 1 and 2 stays zero.
Palette test_palette() {
    Palette palette{};
    palette[3 * dark] = 20, palette[3 * dark + 1] = 20, palette[3 * dark + 2] = 19;
    palette[3 * light] = 20, palette[3 * light + 1] = 20, palette[3 * light + 2] = 20;
    return palette;
}

// A 10 x 1 picture with `dark_pixels` dark pixels, `light_pixels` light ones, the rest transparent.
sample::Picture row(int dark_pixels, int light_pixels) {
    sample::Picture picture(10, 1, 0, 0);
    for (int x = 0; x < dark_pixels; ++x) picture.at(x, 0) = dark;
    for (int x = dark_pixels; x < dark_pixels + light_pixels; ++x) picture.at(x, 0) = light;
    return picture;
}

Bytes shape_bytes(const std::vector<sample::Picture>& frames) {
    return sample::encode_shape(frames, {.prefix = true});
}

// A frame is dark only above 80 percent: 8 dark of 10 drawn pixels is not enough and 9 is.
// Transparent pixels are left out, so 5 dark of 5 drawn counts as dark, and a frame with nothing
// drawn is light. A sum of 59 counts as dark and 60 does not.
TEST(DarkTest, MoreThanEightyPercentOfTheDrawnPixels) {
    struct Case {
        const char* what;
        int dark_pixels, light_pixels;
        bool is_dark;
    } cases[] = {
        {"exactly 80 percent", 8, 2, false},
        {"90 percent", 9, 1, true},
        {"all dark, some transparent", 5, 0, true},
        {"nothing drawn", 0, 0, false},
        {"sum 60 is light", 0, 10, false},
    };
    const Palette palette = test_palette();
    for (const auto& c : cases) {
        const Bytes bytes = shape_bytes({row(c.dark_pixels, c.light_pixels)});
        const Shape shape = read_shape(bytes, false, false);
        EXPECT_EQ(is_dark_frame(shape.frames[0], palette), c.is_dark) << c.what;
    }
}

// Shapes 1 to 4 get wall records and shape 5 a floor record; shape 3's class has code.
TEST(DarkTest, FirstDarkFrameOfWallShapesOnly) {
    GameData data;
    data.type_flags.resize(6);
    for (int s = 1; s < 6; ++s) data.type_flags[s] = testing::shape_info(1, 16, 12);
    data.type_flags[5] = testing::floor_info();
    data.has_code = {false, false, false, true, false, false};

    // Thirty-three frames with only the last, frame 32, dark.
    std::vector<sample::Picture> late(33, row(0, 10));
    late[32] = row(10, 0);
    std::vector<sample::Picture> second(3, row(0, 10));
    second[1] = row(10, 0);
    second[2] = row(10, 0);
    Bytes cut = shape_bytes({row(10, 0)});
    // Dropping the last three bytes leaves the runs unfinished. Entry 7 has no type-flag record,
    // so only is_dark_piece reads it.
    cut.resize(cut.size() - 3);  // runs end early
    // Entries 0 to 7; entries 0 and 6 stay empty.
    FlexWriter writer(8);
    writer.set_entry(1, shape_bytes(late));                 // dark only at frame 32
    writer.set_entry(2, shape_bytes(second));               // dark from frame 1
    writer.set_entry(3, shape_bytes(second));               // has code
    writer.set_entry(4, Bytes{1, 2, 3, 4, 5});              // too short for a shape
    writer.set_entry(5, shape_bytes({row(10, 0)}));         // a floor, no wall
    writer.set_entry(7, cut);
    const FlexArchive shapes(writer.image(), "SHAPES.FLX");
    const Palette palette = test_palette();
    DarkTest dark(shapes, palette);

    // Only shape 2 is reported, with its first dark frame 1. Shape 1 is left out although frame 32
    // tests dark below, so the search stops before frame 32. Shape 3 has code, shape 4 is too
    // short and shape 5 is a floor.
    EXPECT_EQ(find_dark_frames(data, shapes, dark), (std::map<std::uint16_t, std::uint8_t>{{2, 1}}));
    EXPECT_TRUE(dark.is_dark_piece({1, 32}));
    EXPECT_FALSE(dark.is_dark_piece({1, 33}));  // past the frames
    EXPECT_FALSE(dark.is_dark_piece({4, 0}));
    EXPECT_FALSE(dark.is_dark_piece({6, 0}));  // an empty entry
    EXPECT_FALSE(dark.is_dark_piece({7, 0}));
    EXPECT_FALSE(dark.is_dark_piece({9, 0}));  // past the archive
}

}  // namespace
}  // namespace halvrost::editor::gen
