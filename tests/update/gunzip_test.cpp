// The gzip reader on members made by zlib with every optional header field.
#include <gtest/gtest.h>

#include "sample-archives/deflate_streams.h"
#include "update/inflate.h"

namespace {

using halvrost::Bytes;
using halvrost::sample::GzipOptions;

// These are the twelve bytes every member compresses and must give back; the cap test below allows
// one byte fewer than this.
const Bytes contents = {'h', 'e', 'l', 'l', 'o', ' ', 'h', 'e', 'l', 'l', 'o', '\n'};

TEST(Gunzip, HeaderFieldsAndTrailingBytes) {
    struct Case {
        const char* name;
        GzipOptions options;
    };
    const Case cases[] = {
        {"plain", {}},
        {"name and extra with trailing bytes",
         {.name = "release.tar", .extra = {1, 2, 3, 4}, .trailing = {0x1F, 0x8B, 8, 0, 9, 9}}},
        {"comment and header CRC", {.comment = "built today", .header_crc = true}},
        {"every field", {.name = "n", .extra = {7}, .comment = "c", .header_crc = true, .trailing = {0}}},
    };
    for (const Case& c : cases) {
        // The second argument caps the output size. At 1000, far above the 12 content bytes, only
        // header handling or damage can make a case fail.
        const auto out = halvrost::gunzip(halvrost::sample::gzip_file(contents, c.options), 1000);
        ASSERT_TRUE(out) << c.name;
        EXPECT_EQ(*out, contents) << c.name;
    }
}

TEST(Gunzip, HeaderCrcIsNotChecked) {
    Bytes file = halvrost::sample::gzip_file(contents, {.comment = "c", .header_crc = true});
    constexpr std::size_t header_crc_at = 10 + 2;  // after the fixed header and "c"
    // Both header CRC bytes are inverted, so any check of them would fail. The expected equality
    // shows that gunzip only steps over them.
    file[header_crc_at] ^= 0xFF;
    file[header_crc_at + 1] ^= 0xFF;
    EXPECT_EQ(halvrost::gunzip(file, 1000), contents);
}

TEST(Gunzip, DamagedFilesGiveNoValue) {
    const Bytes good = halvrost::sample::gzip_file(contents, {.name = "x"});
    // Copies the good member with one byte replaced, so each damaged case differs from a decodable
    // file at a single offset.
    auto changed = [&](std::size_t at, std::uint8_t value) {
        Bytes file = good;
        file[at] = value;
        return file;
    };
    struct Case {
        const char* name;
        Bytes file;
    };
    // good.size() - 8 is the first byte of the trailer's CRC32. Setting byte 3 to 0x04 leaves
    // FEXTRA as the only flag, so the name's bytes are read as an extra length. Seventeen bytes is
    // one short of a 10-byte header plus an 8-byte trailer.
    const Case cases[] = {
        {"wrong size", halvrost::sample::gzip_file(contents, {.wrong_size = true})},
        {"wrong CRC", changed(good.size() - 8, static_cast<std::uint8_t>(good[good.size() - 8] ^ 1))},
        {"bad magic", changed(1, 0x8C)},
        {"method 7", changed(2, 7)},
        {"no trailer", Bytes(good.begin(), good.end() - 8)},
        {"extra field past the end", changed(3, 0x04)},
        {"shorter than 18 bytes", Bytes(good.begin(), good.begin() + 17)},
    };
    for (const Case& c : cases) EXPECT_FALSE(halvrost::gunzip(c.file, 1000)) << c.name;
    // A cap one byte below the content size must also give no value, even though the file is
    // intact.
    EXPECT_FALSE(halvrost::gunzip(good, contents.size() - 1)) << "over the cap";
}

}  // namespace
