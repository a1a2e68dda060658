/*
 * Codes a movie frame against the previous one as per-band bitstreams of alternating skip and copy
 * run lengths, followed by the copied pixels. encode_rrv_frame splits the pixels into equal bands.
 * encode_band walks each band in pixel units and switches between unchanged (skip) and changed
 * (copy) runs. append_run splits runs that are too long, append_run_code writes each prefix and
 * its extra bits, and pack_bits turns the bits into bytes.
 */
#include "sample-data/rrv_encoder.h"

#include <array>

namespace halvrost::sample {

namespace {

// One length class. Its 4-bit prefix is followed by extra_bits bits holding length - base, so it
// covers base to base + 2^extra_bits - 1. For example, prefix 12 covers 4 to 7.
struct Code {
    std::uint32_t prefix;
    std::uint32_t base;
    std::uint32_t extra_bits;
};

// Ordered by code length, so the first that fits is the shortest.
// clang-format off
constexpr std::array<Code, 12> codes{{
    {0, 0, 0}, {8, 1, 0}, {4, 2, 1}, {12, 4, 2}, {2, 8, 3}, {10, 16, 4},
    {6, 32, 5}, {14, 64, 6}, {1, 128, 7}, {9, 256, 8}, {5, 0, 16}, {13, 0, 24},
}};
// clang-format on
constexpr std::uint32_t longest_run = (1u << 24) - 1;

void append_bits(std::vector<bool>& bits, std::uint32_t value, std::uint32_t count) {
    // Walks i down from count - 1 to 0, so the value's bits go out most significant first. A count
    // of 0 writes nothing.
    for (std::uint32_t i = count; i-- > 0;) bits.push_back(((value >> i) & 1u) != 0);
}

// A run longer than one code holds continues after a zero-length run of the other kind.
void append_run(std::vector<bool>& bits, std::uint64_t length) {
    // For example, a run of 16777216 becomes a code for 16777215, then a zero-length run of the
    // other kind, then a code for 1.
    while (length > longest_run) {
        append_run_code(bits, longest_run);
        append_run_code(bits, 0);
        length -= longest_run;
    }
    append_run_code(bits, static_cast<std::uint32_t>(length));
}

Bytes encode_band(const MovieFrame& previous, const MovieFrame& frame, std::size_t first, std::size_t end, bool half) {
    // In half mode a unit is a pixel pair. It counts as changed if either pixel differs, and the k
    // < end test keeps the check inside the band.
    const std::size_t unit = half ? 2 : 1;
    const auto changed = [&](std::size_t at) {
        for (std::size_t k = at; k < at + unit && k < end; ++k)
            if (previous.pixels[k] != frame.pixels[k]) return true;
        return false;
    };
    std::vector<bool> bits;
    Bytes literals;
    bool any_change = false;
    bool copying = false;
    std::size_t at = first;
    while (at < end) {
        std::uint64_t run = 0;
        // Extends the run while each unit's changed state matches the current kind. Only the first
        // (skip) run can be empty, when the band's first unit changed. Every later run stops at
        // the first unit of the other kind.
        for (; at < end && changed(at) == copying; at += unit) {
            ++run;
            // Only the unit's first pixel is kept, which is the left pixel of a pair in half mode.
            if (copying) literals.push_back(frame.pixels[at]);
        }
        // Only a copy run holding at least one unit marks the band as changed.
        any_change = any_change || (copying && run > 0);
        append_run(bits, run);
        copying = !copying;
    }
    Bytes band;
    // A band without changes is only its 0 length, so any run codes already gathered are dropped.
    if (!any_change) {
        append_u32(band, 0);
        return band;
    }
    const Bytes stream = pack_bits(bits);
    append_u32(band, static_cast<std::uint32_t>(stream.size()));
    append_bytes(band, stream);
    append_bytes(band, literals);
    return band;
}

}  // namespace

Bytes pack_bits(const std::vector<bool>& bits) {
    Bytes out((bits.size() + 7) / 8, 0);
    for (std::size_t i = 0; i < bits.size(); ++i)
        if (bits[i]) out[i / 8] |= static_cast<std::uint8_t>(0x80u >> (i % 8));
    return out;
}

void append_run_code(std::vector<bool>& bits, std::uint32_t length) {
    for (const Code& code : codes) {
        // For example, length 5 matches prefix 12 (base 4, 2 extra bits) and is written as 1100
        // then 01.
        const std::uint64_t top = std::uint64_t{code.base} + ((std::uint64_t{1} << code.extra_bits) - 1);
        // A length above 16777215 matches no code and appends nothing, so append_run keeps lengths
        // within that range.
        if (length < code.base || length > top) continue;
        append_bits(bits, code.prefix, 4);
        append_bits(bits, length - code.base, code.extra_bits);
        return;
    }
}

Bytes encode_rrv_frame(const MovieFrame& previous, const MovieFrame& frame, int bands, bool half) {
    // For example, 200 rows of 320 pixels in 4 bands give 50 x 320 = 16000 pixels per band.
    const std::size_t band_pixels =
        static_cast<std::size_t>(frame.height / bands) * static_cast<std::size_t>(frame.width);
    std::vector<Bytes> coded;
    for (int b = 0; b < bands; ++b)
        coded.push_back(encode_band(previous, frame, band_pixels * b, band_pixels * (b + 1), half));
    Bytes chunk;
    // Offsets count from the chunk's start, past the offset table of 4 bytes per band. With 2
    // bands, the first band is at 8 and the second at 8 plus the first band's size.
    std::uint32_t offset = static_cast<std::uint32_t>(4 * bands);
    for (const Bytes& band : coded) {
        append_u32(chunk, offset);
        offset += static_cast<std::uint32_t>(band.size());
    }
    for (const Bytes& band : coded) append_bytes(chunk, band);
    return chunk;
}

}  // namespace halvrost::sample
