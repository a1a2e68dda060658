#pragma once
// The banded run-length video codec of the movie files. A video chunk starts with one 32-bit
// offset per band; at each offset: a 32-bit bitstream length L (0: the band is unchanged), L bytes
// of bitstream, then the band's literal pixels. Runs alternate skip (keep the previous frame's
// pixels) and copy (take literals), starting with a skip; each run length is one code of the
// bitstream: a 4-bit prefix, most significant bit first, then the prefix's extra bits.
// Failure text: "read past end of data" (ReadPastEnd) for a band offset, a bitstream or literals
// outside the chunk.

#include <array>
#include <cstdint>

#include "gamedata/bytes.h"
#include "gamedata/surface8.h"

namespace halvrost {

struct RunCode {
    std::uint32_t base = 0;
    std::uint32_t extra_bits = 0;
};

// Run-length codes by 4-bit prefix: length = base + the value of the extra bits. Prefixes with
// no extra bits and base 0 (0, 3, 7, 11, 15) are zero-length runs that only switch skip and copy.
// clang-format off
inline constexpr std::array<RunCode, 16> rrv_run_codes{{
    {0, 0}, {128, 7}, {8, 3}, {0, 0}, {2, 1}, {0, 16}, {32, 5}, {0, 0},
    {1, 0}, {256, 8}, {16, 4}, {0, 0}, {4, 2}, {0, 24}, {64, 6}, {0, 0},
}};
// clang-format on
inline constexpr std::uint32_t rrv_prefix_bits = 4;

// Reads bits most significant first; bits beyond the bytes read as 0.
class BitReader {
public:
    explicit BitReader(ByteSpan bytes) : bytes_(bytes) {}

    // The next n bits (0 to 25) as a number; n = 0 gives 0 and leaves the position.
    std::uint32_t read(std::uint32_t n);
    std::uint64_t position() const { return position_; }

private:
    ByteSpan bytes_;
    std::uint64_t position_ = 0;
};

// Decodes band `band` of `bands` of one video chunk into `frame`, which holds the previous frame.
// The band covers rows (H / bands) * band up to (H / bands) * (band + 1). Decoding stops at the
// band's end or once the bitstream is used up; pixels not reached keep their values. In half
// mode run lengths are doubled and each literal fills two neighbouring pixels. A band number
// outside 0 .. bands - 1 changes nothing.
void decode_band(ByteSpan chunk, std::int32_t band, std::int32_t bands, bool half, Surface8& frame);

}  // namespace halvrost
