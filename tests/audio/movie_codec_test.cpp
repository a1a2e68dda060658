#include "audio/movie/rrv_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sample-data/rrv_encoder.h"
#include "support/error_text.h"

namespace halvrost::testing {
namespace {

// A one-band chunk: offset table, bitstream length, bitstream, literals.
Bytes one_band_chunk(const Bytes& bitstream, const Bytes& literals) {
    Bytes chunk;
    append_u32(chunk, 4);
    append_u32(chunk, static_cast<std::uint32_t>(bitstream.size()));
    append_bytes(chunk, bitstream);
    append_bytes(chunk, literals);
    return chunk;
}

// Bits of the given codes, each a prefix and its extra bits (value, count).
struct Bits {
    std::uint32_t value;
    std::uint32_t count;
};
Bytes bitstream(const std::vector<Bits>& fields) {
    std::vector<bool> bits;
    for (const Bits& f : fields)
        for (std::uint32_t i = f.count; i-- > 0;) bits.push_back(((f.value >> i) & 1u) != 0);
    return sample::pack_bits(bits);
}

constexpr std::uint8_t old_pixel = 0xAA;

struct BandCase {
    const char* name;
    Bytes bitstream;
    Bytes literals;
    bool half;
    std::vector<std::uint8_t> expected;  // the 8 pixels of an 8 x 1 frame
};

class BandDecoding : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandDecoding, WritesThePixelsOfItsRuns) {
    const BandCase& c = GetParam();
    Surface8 frame(8, 1, old_pixel);
    decode_band(one_band_chunk(c.bitstream, c.literals), 0, 1, c.half, frame);
    EXPECT_EQ(frame.pixels, c.expected);
}

constexpr std::uint8_t o = old_pixel;
INSTANTIATE_TEST_SUITE_P(
    Runs, BandDecoding,
    ::testing::Values(
        // 0x88: prefix 8 twice, skip 1 then copy 1; the stream then ends and the rest stays.
        BandCase{"SkipOneCopyOne", {0x88}, {7}, false, {o, 7, o, o, o, o, o, o}},
        // Prefix 13 with 24 extra bits of 5: a skip of 5, then prefix 4 (+1 bit 0): copy 2.
        BandCase{
            "Prefix13LongRun", bitstream({{13, 4}, {5, 24}, {4, 4}, {0, 1}}), {1, 2}, false, {o, o, o, o, o, 1, 2, o}},
        // Prefix 5 with 16 extra bits: a skip of 3, then a copy of 1.
        BandCase{"Prefix5", bitstream({{5, 4}, {3, 16}, {8, 4}}), {9}, false, {o, o, o, 9, o, o, o, o}},
        // Zero-length skip (prefix 0), then a copy of 3 in half mode writes 6 pixels.
        BandCase{"HalfModeCopyOfThree", bitstream({{0, 4}, {4, 4}, {1, 1}}), {1, 2, 3}, true, {1, 1, 2, 2, 3, 3, o, o}},
        // A copy longer than the band is cut at its end.
        BandCase{
            "ClippedAtBandEnd", bitstream({{0, 4}, {10, 4}, {0, 4}}), Bytes(16, 4), false, {4, 4, 4, 4, 4, 4, 4, 4}},
        // A stream of zero-length runs only: the band ends when its bits do, pixels unchanged.
        BandCase{"ZeroRunsOnly", {0x00, 0x00}, {}, false, {o, o, o, o, o, o, o, o}}),
    [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

TEST(BandDecoding, ZeroLengthLeavesTheBandAndOthersDecode) {
    // Two bands of a 4 x 2 frame: band 0 has length 0, band 1 copies 4 pixels.
    Bytes chunk;
    append_u32(chunk, 8);
    append_u32(chunk, 12);
    append_u32(chunk, 0);
    append_u32(chunk, 1);
    chunk.push_back(0x0C);  // prefix 0 (skip 0), then prefix 12 needs 2 more bits: zeros, copy 4
    append_bytes(chunk, Bytes{1, 2, 3, 4});
    Surface8 frame(4, 2, old_pixel);
    decode_band(chunk, 0, 2, false, frame);
    EXPECT_EQ(frame.pixels, (Bytes{o, o, o, o, o, o, o, o}));
    decode_band(chunk, 1, 2, false, frame);
    EXPECT_EQ(frame.pixels, (Bytes{o, o, o, o, 1, 2, 3, 4}));
    decode_band(chunk, 2, 2, false, frame);  // no such band
    decode_band(chunk, -1, 2, false, frame);
    EXPECT_EQ(frame.pixels, (Bytes{o, o, o, o, 1, 2, 3, 4}));
}

TEST(BandDecoding, RowsBelowTheLastFullBandAreNeverDecoded) {
    // 3 rows in 2 bands: each band covers 1 row, so row 2 keeps its pixels.
    Bytes chunk;
    append_u32(chunk, 8);
    append_u32(chunk, 8);
    append_u32(chunk, 1);
    chunk.push_back(0x08);  // skip 0, copy... prefix 0 then prefix 8: copy 1
    chunk.push_back(5);
    Surface8 frame(1, 3, old_pixel);
    decode_band(chunk, 0, 2, false, frame);
    decode_band(chunk, 1, 2, false, frame);
    EXPECT_EQ(frame.pixels, (Bytes{5, 5, o}));
}

TEST(BandDecoding, DataOutsideTheChunkIsAnError) {
    const struct {
        const char* name;
        Bytes chunk;
    } cases[] = {
        {"offset table", Bytes{4, 0}},
        {"band offset past the chunk", Bytes{40, 0, 0, 0}},
        {"bitstream longer than the chunk", Bytes{4, 0, 0, 0, 9, 0, 0, 0, 0x08}},
        {"too few literals", one_band_chunk(bitstream({{0, 4}, {2, 4}, {2, 3}}), {1, 2, 3})},
        {"too few literals in half mode", one_band_chunk(bitstream({{0, 4}, {12, 4}, {0, 2}}), {1})},
    };
    for (const auto& c : cases) {
        Surface8 frame(8, 2, old_pixel);
        const Bytes before = frame.pixels;
        EXPECT_EQ(error_text([&] { decode_band(c.chunk, 0, 1, std::string(c.name).ends_with("half mode"), frame); }),
                  "read past end of data")
            << c.name;
        EXPECT_EQ(frame.pixels, before) << c.name;
    }
}

TEST(BitReader, ReadsMostSignificantFirstAndZerosPastTheEnd) {
    const Bytes bytes{0b1011'0011, 0b0101'1111};
    BitReader bits(bytes);
    EXPECT_EQ(bits.read(0), 0u);
    EXPECT_EQ(bits.position(), 0u);
    EXPECT_EQ(bits.read(3), 0b101u);
    EXPECT_EQ(bits.read(7), 0b1001101u);
    EXPECT_EQ(bits.read(10), 0b0111110000u);  // the last 6 bits, then zeros
    EXPECT_EQ(bits.read(24), 0u);
    EXPECT_EQ(bits.position(), 44u);
}

// Every run length is coded by the shortest code that fits and decodes back to itself.
TEST(RunCodes, EncoderCodesDecodeToTheirLengths) {
    for (const std::uint32_t length :
         {0u, 1u, 2u, 3u, 7u, 8u, 15u, 16u, 63u, 127u, 128u, 300u, 511u, 512u, 65535u, 65536u, 16777215u}) {
        std::vector<bool> bits;
        sample::append_run_code(bits, length);
        const Bytes stream = sample::pack_bits(bits);
        BitReader reader(stream);
        const RunCode code = rrv_run_codes[reader.read(rrv_prefix_bits)];
        EXPECT_EQ(code.base + reader.read(code.extra_bits), length);
        EXPECT_EQ(reader.position(), bits.size()) << length;
    }
}

TEST(RunCodes, EncodedFramesDecodeToTheirSourceInBothModes) {
    for (const bool half : {false, true}) {
        const sample::MovieFrame previous{.width = 16, .height = 10, .pixels = Bytes(160, 3)};
        sample::MovieFrame next = previous;
        for (std::size_t i = 0; i < next.pixels.size(); i += 2)
            if ((i / 6) % 3 != 0) next.pixels[i] = next.pixels[i + 1] = static_cast<std::uint8_t>(i);
        const Bytes chunk = sample::encode_rrv_frame(previous, next, 5, half);
        Surface8 frame(16, 10, 3);
        for (int band = 0; band < 5; ++band) decode_band(chunk, band, 5, half, frame);
        EXPECT_EQ(frame.pixels, next.pixels) << half;
    }
}

}  // namespace
}  // namespace halvrost::testing
