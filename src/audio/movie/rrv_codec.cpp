/*
 * Decodes one band of a run-length video chunk into a frame that still holds the previous picture.
 * decode_band reads the band's offset and bitstream length from the chunk, draws run codes from a
 * BitReader over the bitstream, and has copy_run take literal pixels from the bytes that follow
 * the bitstream. Runs alternate skip and copy, starting with a skip, so skipped pixels keep the
 * previous frame. Each band is decoded independently of the others.
 */
#include "audio/movie/rrv_codec.h"

#include <algorithm>
#include <cstring>

namespace halvrost {

namespace {

constexpr std::uint32_t band_offset_size = 4;
constexpr std::uint32_t bitstream_length_size = 4;

// The pixels a band writes and the literals that feed them.
struct BandTarget {
    std::uint8_t* pixels;
    std::uint64_t position;
    std::uint64_t end;
    ByteSpan literals;
    // Index of the next unused literal; it moves only on copy runs.
    std::uint64_t literal = 0;
};

// The caller has already cut the length to the band's end. In half mode each literal fills two
// pixels, so a run of 5 needs (5 + 1) / 2 = 3 literals. When too few literals are left, the check
// raises ReadPastEnd before any pixel is written.
void copy_run(BandTarget& t, std::uint64_t length, bool half) {
    const std::uint64_t needed = half ? (length + 1) / 2 : length;
    if (needed > t.literals.size() - t.literal) throw_read_past_end();
    const std::uint8_t* from = t.literals.data() + t.literal;
    std::uint8_t* to = t.pixels + t.position;
    if (half) {
        for (std::uint64_t k = 0; k < length; ++k) to[k] = from[k / 2];
    } else if (length > 0) {
        std::memcpy(to, from, length);
    }
    t.literal += needed;
}

}  // namespace

std::uint32_t BitReader::read(std::uint32_t n) {
    if (n == 0) return 0;
    const std::uint64_t first = position_ / 8;
    std::uint32_t window = 0;
    // The fast path reads four bytes at once. Near the end, the loop pads each missing byte with
    // zero.
    if (first + 4 <= bytes_.size()) {
        const std::uint8_t* b = bytes_.data() + first;
        window = std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
    } else {
        for (std::uint64_t at = first; at < first + 4; ++at)
            window = window << 8 | (at < bytes_.size() ? bytes_[at] : 0u);
    }
    // After the shift by the bit offset within the first byte, at least 25 valid bits sit at the
    // top, which is where the limit on n comes from. For example, at position 13 with n = 4: first
    // byte 1, shift 5, and the top 4 bits are returned.
    window <<= position_ % 8;
    position_ += n;
    return window >> (32 - n);
}

void decode_band(ByteSpan chunk, std::int32_t band, std::int32_t bands, bool half, Surface8& frame) {
    if (bands <= 0 || band < 0 || band >= bands) return;
    const std::uint32_t offset = read_u32(chunk, std::uint64_t{band_offset_size} * static_cast<std::uint32_t>(band));
    const std::uint32_t length = read_u32(chunk, offset);
    if (length == 0) return;
    const std::uint64_t bits_at = std::uint64_t{offset} + bitstream_length_size;
    BitReader bits(read_span(chunk, bits_at, length));
    // The band height rounds down. With 480 rows and 13 bands, each band is 36 rows, and the last
    // 12 rows belong to no band.
    const std::uint64_t band_pixels =
        std::uint64_t{static_cast<std::uint32_t>(frame.height / bands)} * static_cast<std::uint32_t>(frame.width);
    BandTarget t{.pixels = frame.pixels.data(),
                 .position = band_pixels * static_cast<std::uint32_t>(band),
                 .end = band_pixels * (static_cast<std::uint32_t>(band) + 1),
                 .literals = chunk.subspan(static_cast<std::size_t>(bits_at + length))};
    // Keeps every write inside the pixel buffer, whatever the band arithmetic gives.
    t.end = std::min<std::uint64_t>(t.end, frame.pixels.size());
    // Bits past the stream read as zero-length runs, so a short stream would never reach the
    // band's end: the band stops once the stream is used up.
    const std::uint64_t bit_count = std::uint64_t{length} * 8;
    bool copy = false;
    while (t.position < t.end && bits.position() < bit_count) {
        const RunCode code = rrv_run_codes[bits.read(rrv_prefix_bits)];
        std::uint64_t run = code.base + bits.read(code.extra_bits);
        // Prefix 4 (base 2, one extra bit) gives 2 or 3, which doubles to 4 or 6 pixels.
        if (half) run *= 2;
        // A run that reaches past the band is cut at the band's end.
        run = std::min(run, t.end - t.position);
        if (copy) copy_run(t, run, half);
        t.position += run;
        copy = !copy;
    }
}

}  // namespace halvrost
