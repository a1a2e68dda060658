// The synthetic data set's pictures, palettes and tables read back through the engine's readers.
#include <gtest/gtest.h>

#include "gamedata/data_files.h"
#include "gamedata/file_io.h"
#include "gamedata/flex_archive.h"
#include "gamedata/font.h"
#include "gamedata/palette.h"
#include "gamedata/shape.h"
#include "gamedata/trig.h"
#include "gamedata/type_flags.h"
#include "sample-data/dialog_shapes_data.h"
#include "sample-data/sample_data.h"
#include "sample-data/shapes_data.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

// Writes the sample data set once for the whole suite; every test then reads files from the shared
// directory.
class SamplePictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new testing::TempDir;
        sample::write_sample_data(dir_->path());
    }
    // Deleting the TempDir, whose name suggests it removes the directory, ends the suite's use of
    // the files.
    static void TearDownTestSuite() { delete dir_; }
    // The sample data is laid out under a STATIC subdirectory.
    static std::filesystem::path file(const char* name) { return *dir_ / "STATIC" / name; }

    // The pointer is static because gtest's suite setup and teardown are static functions.
    static testing::TempDir* dir_;
};
testing::TempDir* SamplePictures::dir_ = nullptr;

// Every pixel of a frame, as pixel_at sees it, in frame order.
std::vector<int> frame_pixels(const ShapeFrame& f) {
    // pixel_at gives -1 for a transparent pixel (as the dialog checks below expect) and the colour
    // otherwise, row by row.
    std::vector<int> pixels;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) pixels.push_back(f.pixel_at(x, y));
    return pixels;
}

TEST_F(SamplePictures, WorldShapesSuitTheirFootprints) {
    const FlexArchive shapes = open_flex_archive(file("SHAPES.FLX"));
    const auto infos = read_typeflags(file("TYPEFLAG.DAT"));
    // SHAPES.FLX and TYPEFLAG.DAT hold one entry per shape number.
    ASSERT_EQ(shapes.count(), infos.size());
    for (std::size_t n = 0; n < shapes.count(); ++n) {
        // Shape numbers with no picture in the sample set are skipped.
        if (!sample::world_shape_has_picture(static_cast<int>(n))) continue;
        const Shape shape = read_shape(shapes.entry(n), false, false);
        const int frame_count = sample::world_shape_frame_count(static_cast<int>(n));
        ASSERT_EQ(shape.frames.size(), static_cast<std::size_t>(frame_count)) << n;
        EXPECT_EQ(frame_pixels(shape.frames.back()), sample::world_shape_picture(static_cast<int>(n), frame_count - 1).pixels)
            << n;
        const ShapeFrame& f = shape.frames[0];
        // The width is 8 times footprint x plus y, with a minimum of 4; for example, footprint 2
        // by 1 gives 24.
        EXPECT_EQ(f.width, std::max(8 * (infos[n].footprint_x + infos[n].footprint_y), 4)) << n;
        // The height is 4 times footprint x plus y, plus 8 times footprint z, with a minimum of 4;
        // for example, 2, 1 and 1 give 12 + 8 = 20.
        EXPECT_EQ(f.height, std::max(4 * (infos[n].footprint_x + infos[n].footprint_y) + 8 * infos[n].footprint_z, 4));
        // Frame 0 is compressed and frame 1 is not, so both codings are decoded.
        EXPECT_TRUE(f.compressed);
        EXPECT_FALSE(shape.frames[1].compressed);
        EXPECT_EQ(frame_pixels(f), sample::world_shape_picture(static_cast<int>(n), 0).pixels) << n;
        EXPECT_EQ(frame_pixels(shape.frames[1]), sample::world_shape_picture(static_cast<int>(n), 1).pixels) << n;

        // Frame 1 is frame 0 mirrored, so drawing it mirrored about a matching hot spot gives frame 0.
        if (!sample::world_shape_mirrors_frame_zero(static_cast<int>(n))) continue;
        Surface8 a(f.width, f.height, 0), b(f.width, f.height, 0);
        f.draw(a, f.x_offset, f.y_offset, false, nullptr);
        // Mirroring reflects the hot spot, so the x position becomes width - 1 - x_offset to land
        // the picture where frame 0 was drawn.
        shape.frames[1].draw(b, f.width - 1 - f.x_offset, f.y_offset, true, nullptr);
        EXPECT_EQ(a.pixels, b.pixels) << n;
    }
}

TEST_F(SamplePictures, ScreenShapesPointersAndFontsDecode) {
    const FlexArchive gumps = open_flex_archive(file("GUMPS.FLX"));
    // The first six gumps shapes each have 20 frames, and shape n has colour 1 + n at the top-left
    // pixel.
    constexpr std::size_t hud_shapes = 6;
    for (std::size_t n = 0; n < hud_shapes; ++n) {
        const Shape shape = read_shape(gumps.entry(n), true, false);
        EXPECT_EQ(shape.frames.size(), 20u);
        EXPECT_EQ(shape.frames[0].pixel_at(0, 0), static_cast<int>(1 + n));
    }
    for (const sample::DialogShapeLayout& layout : sample::dialog_shape_layouts()) {
        const Shape shape = read_shape(gumps.entry(static_cast<std::size_t>(layout.shape)), true, false);
        ASSERT_EQ(shape.frames.size(), static_cast<std::size_t>(layout.frames)) << layout.shape;
        EXPECT_EQ(shape.frames[0].width, layout.width);
        EXPECT_EQ(shape.frames[0].height, layout.height);
        // Each dialog shape is transparent at its corner, with colour 15 just right of it.
        EXPECT_EQ(shape.frames[0].pixel_at(0, 0), -1);
        EXPECT_EQ(shape.frames[0].pixel_at(1, 0), 15);
    }
    // The frames around small movies: shapes 51 to 53, colours 200 to 202.
    for (std::size_t n = 51; n <= 53; ++n) {
        const Shape shape = read_shape(gumps.entry(n), true, false);
        EXPECT_EQ(shape.frames[0].pixel_at(0, 0), static_cast<int>(200 + n - 51)) << n;
    }
    const Bytes mouse = read_whole_file(file("MOUSE.SHP"));
    const Shape pointers = read_shape(mouse, true, false);
    // The pointer file is a single shape rather than an archive, read whole.
    ASSERT_EQ(pointers.frames.size(), 33u);
    EXPECT_EQ(pointers.frames[2].pixel_at(10, 5), 1);  // frame 2 points right

    const FontSet fonts = read_font_set(file("FONTS.FLX"));
    EXPECT_EQ(fonts.count(), 32u);
    // No glyph in the 32 sample fonts fails to decode.
    EXPECT_EQ(fonts.bad_glyphs(), 0);
}

TEST_F(SamplePictures, PalettesBlendDataAndTrig) {
    const Palette game = read_palette(file("GAMEPAL.PAL"));
    // Component c of colour n sits at 3 * n + c.
    EXPECT_EQ(game[3 * 63], 255);        // grey ramp top
    EXPECT_EQ(game[3 * 127 + 0], 255);   // red ramp top
    EXPECT_EQ(game[3 * 127 + 1], 0);
    // MISC.PAL and DIFF.PAL must both differ from the game palette.
    EXPECT_NE(read_palette(file("MISC.PAL")), game);
    EXPECT_NE(read_palette(file("DIFF.PAL")), game);
    EXPECT_EQ(read_xformpal(file("XFORMPAL.DAT"))[255], 7);
    // The sine table read from TRIG.DAT must equal the one make_trig computes.
    EXPECT_EQ(read_trig(file("TRIG.DAT")).sine, make_trig().sine);
}

}  // namespace
}  // namespace halvrost
