// The 8-bit BMP readers over pictures written by the sample data's own BMP writer.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/error_text.h"
#include "sample-data/help_credits_data.h"
#include "ui/bmp8.h"

namespace halvrost {
namespace {

using sample::BmpLayout;

TEST(Bmp8, ReadsRowsBottomUpWithAndWithoutPadding) {
    // The 5 x 3 layout has rows padded to a multiple of four bytes, three padding bytes each,
    // which the reader must skip.
    for (const BmpLayout layout : {BmpLayout{.seed = 7}, BmpLayout{.width = 5, .height = 3, .seed = 1}}) {
        const Bytes file = sample::bmp8_file(layout);
        const Bmp8Picture picture = read_bmp8(file);
        ASSERT_EQ(picture.width, layout.width);
        ASSERT_EQ(picture.height, layout.height);
        ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(layout.width * layout.height));
        // The first, second and last rows and columns are checked against the writer's own pixel
        // function, so a top-down read or a skipped padding shows up as a mismatch.
        for (std::int32_t y : {0, 1, layout.height - 1})
            for (std::int32_t x : {0, 3, layout.width - 1})
                EXPECT_EQ(picture.pixels[static_cast<std::size_t>(y * layout.width + x)], sample::bmp_pixel(layout, x, y))
                    << layout.width << " x " << layout.height << " at " << x << ", " << y;
    }
}

TEST(Bmp8, RefusesWhatIsNotAReadable8BitPicture) {
    const Bytes good = sample::bmp8_file({});
    // Copies the good file and overwrites `width` bytes at `offset`, low byte first. The offsets
    // are BMP header fields: 10 is the pixel-data offset, 18 the width and 22 the height.
    const auto patched = [&](std::size_t offset, std::uint32_t value, std::size_t width) {
        Bytes b = good;
        for (std::size_t i = 0; i < width; ++i) b[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
        return b;
    };
    // Keeps the first `size` bytes. 25 bytes end inside the height field and 29 inside the bit
    // count.
    const auto cut = [&](std::size_t size) { return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)); };
    struct Case {
        const char* what;
        Bytes bytes;
        const char* error;
    };
    // A wrong format gives "not an 8-bit BMP", and any read beyond the bytes gives "read past end
    // of data". 1079 starts the pixels one byte after the 54-byte header and 1024-byte palette, so
    // the last row comes up short.
    const Case cases[] = {
        {"bit count 4", sample::bmp8_file({.bit_count = 4}), "not an 8-bit BMP"},
        {"negative height", sample::bmp8_file({.height = -480}), "not an 8-bit BMP"},
        {"zero width", patched(18, 0, 4), "not an 8-bit BMP"},
        {"height 4097", patched(22, 4097, 4), "not an 8-bit BMP"},
        {"25 bytes", cut(25), "read past end of data"},
        {"29 bytes", cut(29), "read past end of data"},
        {"last row one byte short", cut(good.size() - 1), "read past end of data"},
        {"offset past the end", patched(10, 0xFFFFFFF0u, 4), "read past end of data"},
        {"offset leaves too few rows", patched(10, 1079, 4), "read past end of data"},
    };
    for (const Case& c : cases) EXPECT_EQ(testing::error_text([&] { read_bmp8(c.bytes); }), c.error) << c.what;
    // The exception types also differ: running out of bytes throws std::out_of_range, and a wrong
    // format throws std::runtime_error.
    EXPECT_THROW(read_bmp8(cut(25)), std::out_of_range);
    EXPECT_THROW(read_bmp8(sample::bmp8_file({.bit_count = 4})), std::runtime_error);
}

// 4096 is accepted, while the refusal test shows 4097 rejected.
TEST(Bmp8, SizesUpTo4096Read) {
    const Bmp8Picture picture = read_bmp8(sample::bmp8_file({.width = 4096, .height = 1}));
    EXPECT_EQ(picture.width, 4096);
    EXPECT_EQ(picture.pixels.size(), 4096u);
}

TEST(Bmp8Palette, CutsToSixBitsAndWidensAsThePaletteFiles) {
    Bytes file = sample::bmp8_file({});
    // Palette entry 9 follows the 54-byte header at four bytes per entry, stored blue, green, red.
    const std::size_t entry = 54 + 4 * 9;
    file[entry] = 0xFF;      // blue
    file[entry + 1] = 0x80;  // green
    file[entry + 2] = 0x04;  // red
    const Palette palette = read_bmp_palette(file);
    // Read back as red, green, blue at 3 * 9. 0x80 is 32 in six bits and widens to 0x82, not back
    // to 0x80.
    EXPECT_EQ(palette[27], 0x04);
    EXPECT_EQ(palette[28], 0x82);
    EXPECT_EQ(palette[29], 0xFF);
    // 1077 bytes is one short of the header plus 256 four-byte entries.
    EXPECT_EQ(testing::error_text([&] { read_bmp_palette(Bytes(file.begin(), file.begin() + 1077)); }),
              "read past end of data");
}

}  // namespace
}  // namespace halvrost
