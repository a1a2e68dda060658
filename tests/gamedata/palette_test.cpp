/*
 * Tests palette reading and conversion. read_palette and parse_palette take 768 bytes of 6-bit
 * colour components, mask each byte to its low 6 bits and widen the result to 8 bits, ignoring any
 * bytes after 768. widen_palette and narrow_palette convert between the two depths, and narrowing
 * restores the 6-bit input. fill_palette sets all 256 entries to one colour. read_xformpal and
 * parse_xformpal read the blend tables from entry 0 of a Flex archive. Every error names the file
 * path or the label given.
 */
#include "gamedata/palette.h"

#include <gtest/gtest.h>

#include "gamedata/file_io.h"
#include "sample-data/flex_image.h"
#include "sample-data/palette_data.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

TEST(Palette, ReadMasksWidensAndIgnoresTheTail) {
    testing::TempDir dir;
    // An 800-byte file whose bytes past 768 must be ignored; 0x20 is level 32, which widens to
    // 0x82.
    Bytes file(800, 0x20);
    file[0] = 0xFF;
    file[1] = 0x3F;
    file[2] = 0x00;
    file[3] = 0xC1;  // top bits ignored: 1
    write_file_replacing(dir / "P.PAL", file);
    const Palette p = read_palette(dir / "P.PAL");
    // 0xFF is masked to 63, which widens to 255, the same as 0x3F.
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 255);
    EXPECT_EQ(p[2], 0);
    // 0xC1 is masked to 1, which widens to 4.
    EXPECT_EQ(p[3], 4);
    EXPECT_EQ(p[4], 0x82);
    // Entry 767 is the last component read; bytes 768 to 799 play no part.
    EXPECT_EQ(p[767], 0x82);
}

TEST(Palette, ReadErrors) {
    testing::TempDir dir;
    // One byte short of 768 is rejected, and the message names the path.
    write_file_replacing(dir / "SHORT.PAL", Bytes(767, 0));
    EXPECT_EQ(testing::error_text([&] { read_palette(dir / "SHORT.PAL"); }),
              (dir / "SHORT.PAL").string() + ": palette must hold 768 bytes");
    EXPECT_EQ(testing::error_text([&] { read_palette(dir / "NONE.PAL"); }),
              "cannot open " + (dir / "NONE.PAL").string());
    // parse_palette quotes the name it is given in place of a path.
    EXPECT_EQ(testing::error_text([&] { parse_palette(Bytes(767, 0), "MISC.PAL"); }),
              "MISC.PAL: palette must hold 768 bytes");
}

TEST(Palette, WidenNarrowAndFill) {
    Palette six{};
    for (int i = 0; i < 768; ++i) six[i] = static_cast<std::uint8_t>(i % 64);
    Palette wide{};
    widen_palette(six, wide);
    EXPECT_EQ(wide[0], 0);
    EXPECT_EQ(wide[63], 255);
    EXPECT_EQ(wide[32], 0x82);
    Palette back{};
    narrow_palette(wide, back);
    // Narrowing undoes widening exactly for all 64 levels.
    EXPECT_EQ(back, six);

    // Widening works with the same array as source and destination.
    widen_palette(six, six);  // in place
    EXPECT_EQ(six, wide);

    Palette filled{};
    // fill_palette takes 6-bit components and stores them widened, as 255, 0 and 0x82 here.
    fill_palette(filled, 63, 0, 32);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(filled[3 * i], 255);
        ASSERT_EQ(filled[3 * i + 1], 0);
        ASSERT_EQ(filled[3 * i + 2], 0x82);
    }
    // Out-of-range input keeps the stored formula's bytes: 64 wraps to 0, 255 gives 0xFC ^ 3.
    fill_palette(filled, 64, 255, 0);
    EXPECT_EQ(filled[0], 0);
    EXPECT_EQ(filled[1], 0xFF);
}

TEST(Palette, XformpalReadsTheSampleTables) {
    testing::TempDir dir;
    const Bytes six_bit = sample::palette_file(0);
    write_file_replacing(dir / "XFORMPAL.DAT", sample::xformpal_file(six_bit));
    const BlendData blend = read_xformpal(dir / "XFORMPAL.DAT");
    // The first 256 bytes give each colour its blend table number; colour 0 has 255, which the
    // draw tests treat as no table.
    EXPECT_EQ(blend[0], 255);
    EXPECT_EQ(blend[249], 1);
    EXPECT_EQ(blend[255], 7);
    // Table 1 mixes with colour 249 (blue ramp, level 57): over black it gives blue level 28.
    EXPECT_EQ(blend[256 + 0], 192 + 28);
}

TEST(Palette, XformpalErrors) {
    testing::TempDir dir;
    // Builds an entry of the given size whose bytes 256 to 511 are all 255, except the byte for
    // colour 5, which gets colour5.
    auto entry_of = [](std::size_t size, int colour5) {
        Bytes entry(size, 0);
        for (std::size_t c = 0; c < 256 && 256 + c < size; ++c) entry[256 + c] = 255;
        if (256 + 5 < size) entry[256 + 5] = static_cast<std::uint8_t>(colour5);
        return entry;
    };
    // An entry needs 2304 bytes; table number 7 is accepted, while 0, 8 and 254 are rejected; an
    // empty expected text means no error.
    struct Case {
        const char* name;
        Bytes image;
        std::string expected;
    } cases[] = {
        {"good", sample::flex_image({entry_of(2304, 7)}), ""},
        {"short", sample::flex_image({entry_of(2303, 7)}), "XFORMPAL.DAT entry 0 too short"},
        {"absent", sample::flex_image({std::nullopt}), "XFORMPAL.DAT entry 0 too short"},
        {"zero", sample::flex_image({entry_of(2304, 0)}), "XFORMPAL.DAT: bad blend table number"},
        {"eight", sample::flex_image({entry_of(2304, 8)}), "XFORMPAL.DAT: bad blend table number"},
        {"254", sample::flex_image({entry_of(2304, 254)}), "XFORMPAL.DAT: bad blend table number"},
        {"no archive", Bytes(127, 0), "X.DAT: too small for a Flex archive"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(testing::error_text([&] { parse_xformpal(c.image, "X.DAT"); }), c.expected) << c.name;
    // The file form names the archive by its path.
    write_file_replacing(dir / "XFORMPAL.DAT", Bytes(127, 0));
    // Read from a file, the error quotes the file's path instead of the name passed to the parser.
    EXPECT_EQ(testing::error_text([&] { read_xformpal(dir / "XFORMPAL.DAT"); }),
              (dir / "XFORMPAL.DAT").string() + ": too small for a Flex archive");
}

}  // namespace
}  // namespace halvrost
