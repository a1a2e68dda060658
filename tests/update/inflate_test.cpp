// The DEFLATE decoder against zlib's encoder over its settings, and on hand-made streams that zlib
// never writes.
#include <gtest/gtest.h>
#include <zlib.h>

#include "sample-archives/deflate_streams.h"
#include "update/inflate.h"

namespace {

using halvrost::Bytes;
using halvrost::sample::DeflateSettings;
using halvrost::sample::HandmadeDeflate;

// The cap is 2^30 bytes, far above any output here, so only the stream itself decides success.
constexpr std::uint64_t no_cap = 1u << 30;

void expect_round_trip(const Bytes& data, const DeflateSettings& settings) {
    Bytes stream = halvrost::sample::zlib_deflate(data, settings);
    const std::size_t compressed_size = stream.size();
    // The two bytes after the stream check that bytes_used counts the compressed stream alone, not
    // the whole input.
    stream.insert(stream.end(), {0xAB, 0xCD});  // bytes after the stream are not used
    const auto inflated = halvrost::inflate(stream, no_cap);
    ASSERT_TRUE(inflated) << data.size();
    EXPECT_EQ(inflated->output, data);
    EXPECT_EQ(inflated->bytes_used, compressed_size);
}

TEST(Inflate, RoundTripsEveryZlibSetting) {
    const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED};
    const Bytes data = halvrost::sample::compressible_bytes(70000, 1);
    // Four levels times five strategies times three memory levels give 60 streams of the same
    // 70000 bytes. The window loop then adds one stream for each size from 9 to 15 at level 9.
    for (const int level : {0, 1, 6, 9})
        for (const int strategy : strategies)
            for (const int mem_level : {1, 8, 9}) {
                SCOPED_TRACE(::testing::Message()
                             << "level " << level << " strategy " << strategy << " mem " << mem_level);
                expect_round_trip(data,
                                  {.level = level, .window_bits = 15, .mem_level = mem_level, .strategy = strategy});
            }
    for (int window_bits = 9; window_bits <= 15; ++window_bits) {
        SCOPED_TRACE(window_bits);
        expect_round_trip(data, {.level = 9, .window_bits = window_bits});
    }
}

TEST(Inflate, RoundTripsStoredBlockBoundaries) {
    // 65535 is the most one stored block can hold, so level 0 needs one block for 65535 bytes and
    // two for 65536 or 65537. Size 0 checks an empty stream.
    for (const std::size_t size : {0, 1, 65535, 65536, 65537}) {
        SCOPED_TRACE(size);
        const Bytes data = halvrost::sample::compressible_bytes(size, static_cast<std::uint32_t>(size));
        expect_round_trip(data, {.level = 0});
        expect_round_trip(data, {.level = 6});
    }
}

TEST(Inflate, HandmadeStreams) {
    struct Case {
        HandmadeDeflate kind;
        std::optional<Bytes> output;
    };
    // A stream either decodes to the given bytes while using all of its own bytes, or fails;
    // nullopt marks the streams that must fail.
    const Case cases[] = {
        {HandmadeDeflate::incomplete_literal_code, Bytes{'a', 'a'}},
        {HandmadeDeflate::longest_copy, halvrost::sample::longest_copy_output()},
        {HandmadeDeflate::over_subscribed_code, std::nullopt},
        {HandmadeDeflate::hlit_287, std::nullopt},
        {HandmadeDeflate::hdist_31, std::nullopt},
        {HandmadeDeflate::repeat_without_previous, std::nullopt},
        {HandmadeDeflate::distance_beyond_output, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const Bytes stream = halvrost::sample::handmade_deflate(c.kind);
        const auto inflated = halvrost::inflate(stream, no_cap);
        ASSERT_EQ(inflated.has_value(), c.output.has_value());
        if (inflated) {
            EXPECT_EQ(inflated->output, *c.output);
            EXPECT_EQ(inflated->bytes_used, stream.size());
        }
    }
}

TEST(Inflate, CapIsCheckedBeforeEveryLiteralAndCopy) {
    const Bytes data = halvrost::sample::compressible_bytes(5000, 3);
    for (const int level : {0, 6}) {
        const Bytes stream = halvrost::sample::zlib_deflate(data, {.level = level});
        // The cap is inclusive: exactly the data size succeeds and one byte less fails, for stored
        // and compressed streams alike.
        EXPECT_TRUE(halvrost::inflate(stream, data.size())) << level;
        EXPECT_FALSE(halvrost::inflate(stream, data.size() - 1)) << level;
    }
    const Bytes copy = halvrost::sample::handmade_deflate(HandmadeDeflate::longest_copy);
    EXPECT_FALSE(halvrost::inflate(copy, 32768 + 257));
}

TEST(Inflate, DamagedStoredAndTruncatedStreamsFail) {
    // A final stored block of 3 bytes: header bits, then LEN and NLEN from the next whole byte.
    const Bytes good = {0x01, 0x03, 0x00, 0xFC, 0xFF, 'a', 'b', 'c'};
    ASSERT_TRUE(halvrost::inflate(good, no_cap));
    Bytes wrong_complement = good;
    // NLEN must be the one's complement of LEN. LEN 0x03 0x00 pairs with 0xFC 0xFF, and changing
    // the low byte to 0xFD breaks the pair.
    wrong_complement[3] = 0xFD;
    EXPECT_FALSE(halvrost::inflate(wrong_complement, no_cap));
    // 0x07 sets BFINAL and block type bits 11, the reserved type, which must fail.
    const Bytes block_type_3 = {0x07, 0x00};
    EXPECT_FALSE(halvrost::inflate(block_type_3, no_cap));

    const Bytes stream = halvrost::sample::zlib_deflate(halvrost::sample::compressible_bytes(3000, 4), {.level = 6});
    // The prefixes are taken every 97 bytes, starting from the empty one. Each ends before the
    // stream does, so each must fail rather than return partial output.
    for (std::size_t size = 0; size < stream.size(); size += 97)
        EXPECT_FALSE(halvrost::inflate(halvrost::ByteSpan(stream).first(size), no_cap)) << size;
}

}  // namespace
