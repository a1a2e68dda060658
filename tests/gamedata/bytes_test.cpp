/*
 * Checks the little-endian readers and writers on Bytes: the read_ functions take a value at an
 * offset and throw std::out_of_range past the end, ByteReader reads the same widths in turn from a
 * cursor, and append_ and put_ write them.
 */
#include "gamedata/bytes.h"

#include <gtest/gtest.h>

#include "support/error_text.h"

namespace halvrost {
namespace {

TEST(Bytes, LittleEndianReadsAndBounds) {
    const Bytes data{0x01, 0x02, 0x03, 0x84};
    EXPECT_EQ(read_u16(data, 0), 0x0201);
    // Bytes 1 to 3 are 02 03 84, low byte first, giving 0x840302.
    EXPECT_EQ(read_u24(data, 1), 0x840302u);
    EXPECT_EQ(read_u32(data, 0), 0x84030201u);
    EXPECT_EQ(read_i32(data, 0), static_cast<std::int32_t>(0x84030201u));
    // 0x84 is 132, which as a signed byte is 132 - 256 = -124.
    EXPECT_EQ(read_i8(data, 3), -124);
    EXPECT_EQ(read_i16(data, 2), static_cast<std::int16_t>(0x8403));

    const auto past = [&](auto read) { return testing::error_text(read); };
    // A 4-byte read at offset 1 would need bytes 1 to 4 of a 4-byte buffer.
    EXPECT_EQ(past([&] { read_u32(data, 1); }), "read past end of data");
    EXPECT_EQ(past([&] { read_u8(data, 4); }), "read past end of data");
    // An offset at the top of the range must not wrap round when the read size is added and so
    // slip past the bound check.
    EXPECT_EQ(past([&] { read_u16(data, ~std::uint64_t{0}); }), "read past end of data");
    EXPECT_EQ(past([&] { read_span(data, 2, ~std::uint64_t{0}); }), "read past end of data");
    EXPECT_THROW(read_u8(ByteSpan{}, 0), std::out_of_range);
}

TEST(Bytes, CursorAndWriters) {
    Bytes out;
    append_u8(out, 0xAB);
    append_u16(out, 0x1234);
    append_u24(out, 0x56789A);
    append_u32(out, 0xDEADBEEF);
    ByteReader reader(out);
    EXPECT_EQ(reader.u8(), 0xAB);
    EXPECT_EQ(reader.u16(), 0x1234);
    EXPECT_EQ(reader.u24(), 0x56789Au);
    // 1 + 2 + 3 bytes read leave 4 of the 10 written.
    EXPECT_EQ(reader.remaining(), 4u);
    EXPECT_EQ(reader.u32(), 0xDEADBEEFu);
    EXPECT_TRUE(reader.at_end());
    EXPECT_THROW(reader.u8(), std::out_of_range);
    // put_u16 overwrites two bytes in place, here those of the u16 appended above, without growing
    // the buffer.
    put_u16(out, 1, 0xBEEF);
    EXPECT_EQ(read_u16(out, 1), 0xBEEF);
}

}  // namespace
}  // namespace halvrost
