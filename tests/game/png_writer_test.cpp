/*
 * Tests the PNG writer's pieces and whole files. The signature, IHDR, IEND, small zlib streams and
 * the big-endian helper are compared with exact bytes. Larger indexed and RGB frames are encoded
 * and read back through the separate reader, which recomputes every CRC, block length and Adler-32
 * on its own. The file tests write into a temporary folder, compare the file with the in-memory
 * encoder's bytes, and check the error text for paths that cannot be written. The last test covers
 * when the capture picture is indexed and when it is RGB.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/capture_picture.h"
#include "game/png_writer.h"
#include "gamedata/file_io.h"
#include "png_reader.h"
#include "support/error_text.h"
#include "support/link_at_name.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

// Copies the characters as bytes, with no terminator.
Bytes text_bytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The smallest frame with two distinct indexes, 7 and 9, small enough that its IHDR bytes can be
// spelled out exactly.
Surface8 two_by_one() {
    Surface8 frame(2, 1, 0);
    frame.pixels = {7, 9};
    return frame;
}

// Every colour distinct, so a swapped index or channel shows.
Palette distinct_palette() {
    Palette palette{};
    for (std::size_t i = 0; i < 256; ++i) {
        // Red is i, green is 255−i and blue is i×7 wrapped to a byte; for example, entry 40
        // becomes 40, 215, 24 (280 − 256).
        palette[3 * i] = static_cast<std::uint8_t>(i);
        palette[3 * i + 1] = static_cast<std::uint8_t>(255 - i);
        palette[3 * i + 2] = static_cast<std::uint8_t>(i * 7);
    }
    return palette;
}

// Returns the n bytes starting at `from`, with no bounds check, so the buffer must hold from+n
// bytes.
Bytes first_n(const Bytes& bytes, std::size_t from, std::size_t n) {
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(from + n));
}

TEST(PngWriter, WritesTheFixedBytesOfTheStandard) {
    const Bytes file = png_indexed(two_by_one(), distinct_palette());
    Bytes be;
    // Expected to append the most significant byte first, as the last case checks.
    put_be32(be, 0x01020304);
    struct Case {
        const char* name;
        Bytes actual;
        Bytes expected;
    };
    // The IHDR slice is 25 bytes: a 4-byte length, a 4-byte type, 13 data bytes and a 4-byte CRC.
    // IEND is the final 12 bytes, a chunk with no data. "abc" makes 2 header + 5 block header + 3
    // data + 4 Adler-32 = 14 bytes. The empty input still makes one final block of length 0, and
    // its Adler-32 is 1, since a starts at 1 and b at 0.
    const Case cases[] = {
        {"signature", first_n(file, 0, 8), {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}},
        {"IHDR of 2 x 1 indexed", first_n(file, 8, 25),
         {0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08,
          0x03, 0x00, 0x00, 0x00, 0xC3, 0xFC, 0x8F, 0xB8}},
        {"IEND", first_n(file, file.size() - 12, 12),
         {0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82}},
        {"zlib_stored of abc", zlib_stored(text_bytes("abc")),
         {0x78, 0x01, 0x01, 0x03, 0x00, 0xFC, 0xFF, 0x61, 0x62, 0x63, 0x02, 0x4D, 0x01, 0x27}},
        {"zlib_stored of nothing", zlib_stored({}), {0x78, 0x01, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x01}},
        {"put_be32", be, {0x01, 0x02, 0x03, 0x04}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
    // Checks adler32 on its own against a known value for a nine-byte text.
    EXPECT_EQ(adler32(text_bytes("Wikipedia")), 0x11E60398u);
}

TEST(PngWriter, CutsTheDataIntoStoredBlocksOfAtMost65535Bytes) {
    using Blocks = std::vector<std::pair<bool, std::size_t>>;
    struct Case {
        std::size_t size;
        Blocks blocks;
    };
    // The cases sit on the 65535-byte limit of a block's 16-bit length. 65536 spills one byte into
    // a second block, and exactly 2×65535 makes two full blocks with no empty block after them.
    const Case cases[] = {
        {0, {{true, 0}}},
        {65535, {{true, 65535}}},
        {65536, {{false, 65535}, {true, 1}}},
        {2 * 65535, {{false, 65535}, {true, 65535}}},
    };
    for (const Case& c : cases) {
        // All 0xFF: the largest sums the Adler-32 can meet.
        const testing::ZlibContent content = testing::read_zlib_stored(zlib_stored(Bytes(c.size, 0xFF)));
        Blocks blocks;
        for (const testing::StoredBlock& block : content.blocks) blocks.emplace_back(block.last, block.length);
        EXPECT_EQ(blocks, c.blocks) << c.size;
        EXPECT_EQ(content.data, Bytes(c.size, 0xFF));
    }
}

TEST(PngWriter, IndexedFrameReadsBackPixelForPixel) {
    Surface8 frame(640, 480, 0);
    // Each byte is i×31 + row, wrapped to a byte, so rows are not copies of each other; for
    // example, pixel 641 (row 1) gives 19872 mod 256 = 160.
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) frame.pixels[i] = static_cast<std::uint8_t>(i * 31 + i / 640);
    const Palette palette = distinct_palette();
    const testing::PngContent png = testing::read_png(png_indexed(frame, palette));
    // An indexed file must carry PLTE between IHDR and IDAT.
    EXPECT_EQ(png.chunk_types, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
    EXPECT_EQ(png.width, 640u);
    EXPECT_EQ(png.height, 480u);
    EXPECT_EQ(png.colour_type, 3);
    EXPECT_EQ(png.palette, Bytes(palette.begin(), palette.end()));
    EXPECT_EQ(png.samples, frame.pixels);
    // 480 rows of 641 bytes = 307,680: four full blocks and one of 45,540.
    ASSERT_EQ(png.blocks.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(png.blocks[i].length, 65535u);
    EXPECT_EQ(png.blocks[4].length, 45540u);
    EXPECT_TRUE(png.blocks[4].last);
}

TEST(PngWriter, RgbPixelsReadBackInOrder) {
    struct Case {
        std::uint32_t width, height;
    };
    // The sizes cover a single pixel, a tiny frame, and 700×100, whose 210,100 bytes of rows need
    // three full blocks and one of 13,495.
    for (const Case c : {Case{1, 1}, Case{3, 2}, Case{700, 100}}) {
        Bytes pixels(std::size_t{c.width} * c.height * 3);
        // The 251-byte pattern is not a multiple of the 3-byte pixel or of any row length here, so
        // a dropped or swapped channel or row would show.
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i % 251);
        const testing::PngContent png = testing::read_png(png_rgb(c.width, c.height, pixels));
        // RGB output carries no PLTE.
        EXPECT_EQ(png.chunk_types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
        EXPECT_EQ(png.width, c.width);
        EXPECT_EQ(png.height, c.height);
        EXPECT_EQ(png.colour_type, 2);
        EXPECT_EQ(png.samples, pixels);
    }
}

TEST(PngWriter, WritesTheFileAndReportsAFailedWrite) {
    testing::TempDir dir;
    const Surface8 frame = two_by_one();
    const Palette palette = distinct_palette();
    const std::filesystem::path out = dir / "shot.png";
    std::filesystem::create_directory(dir / "folder");
    write_png_indexed(out, frame, palette);
    EXPECT_EQ(read_whole_file(out), png_indexed(frame, palette));
    // Writing again to the same path must replace the earlier indexed file completely.
    write_png_rgb(out, 1, 1, Bytes{1, 2, 3});
    EXPECT_EQ(read_whole_file(out), png_rgb(1, 1, Bytes{1, 2, 3}));

    testing::expect_link_at_name_replaced(
        dir.path(), "linked.png", [&](const std::filesystem::path& path) { write_png_indexed(path, frame, palette); },
        png_indexed(frame, palette));

    // One path has a missing parent folder and one names an existing folder; each must fail with
    // its own message.
    const std::pair<std::filesystem::path, std::string> unwritable[] = {
        {dir / "missing" / "shot.png", "cannot write " + (dir / "missing" / "shot.png").string()},
        {dir / "folder", "cannot write " + (dir / "folder").string() + ": it is a folder"},
    };
    for (const auto& unwritable_file : unwritable) {
        const std::filesystem::path& path = unwritable_file.first;
        EXPECT_EQ(testing::error_text([&] { write_png_indexed(path, frame, palette); }), unwritable_file.second);
    }
    // The failed write at a folder must leave no file with the folder's name plus ".tmp" behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "folder.tmp"));
}

TEST(PngWriter, CapturePictureIsIndexedUnlessLitPixelsExist) {
    testing::TempDir dir;
    const Surface8 frame = two_by_one();
    const Palette palette = distinct_palette();
    const std::filesystem::path out = dir / "shot.png";
    // With no lit pixels, the file must equal the indexed encoding byte for byte.
    write_capture_picture(out, frame, palette, {});
    EXPECT_EQ(read_whole_file(out), png_indexed(frame, palette));

    const std::vector<std::uint32_t> lit{0xFF102030, 0x00A0B0C0};
    // The top byte of each pixel is dropped, whatever it holds; 0xFF102030 and 0x00A0B0C0 give 10
    // 20 30 and A0 B0 C0.
    EXPECT_EQ(rgb_from_pixels(lit), (Bytes{0x10, 0x20, 0x30, 0xA0, 0xB0, 0xC0}));
    write_capture_picture(out, frame, palette, lit);
    const testing::PngContent png = testing::read_png(read_whole_file(out));
    // With lit pixels the picture switches to RGB but keeps the frame's 2-pixel width.
    EXPECT_EQ(png.colour_type, 2);
    EXPECT_EQ(png.width, 2u);
    EXPECT_EQ(png.samples, (Bytes{0x10, 0x20, 0x30, 0xA0, 0xB0, 0xC0}));
}

}  // namespace
}  // namespace halvrost
