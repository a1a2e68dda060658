#pragma once
// A video encoder for the movies' banded run-length codec: each frame is coded against the
// previous one as alternating skip and copy runs (skip first), band by band. A video chunk is a
// table of one 32-bit offset per band, then per band a 32-bit bitstream length (0 for a band
// without changes), the bitstream (run codes: a 4-bit prefix, most significant bit first, and
// its extra bits) and the copied pixels.

#include <cstdint>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost::sample {

// An 8-bit frame, row by row.
struct MovieFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// The bits of the shortest run code for `length` (0 to 16777215), appended most significant
// first: prefix 0 for 0, 8 for 1, 4/12/2/10/6/14/1/9 for the ranges from 2 to 511, 5 (16 bits)
// up to 65535 and 13 (24 bits) beyond.
void append_run_code(std::vector<bool>& bits, std::uint32_t length);

// Bits into bytes, the first bit in the top bit of the first byte; the last byte is padded with 0.
Bytes pack_bits(const std::vector<bool>& bits);

// One video chunk coding `frame` over `previous` in `bands` bands. In half mode the runs count
// pixel pairs and each copied pair is written as one byte (its left pixel); the frames must then
// hold equal pairs and an even number of pixels per band.
Bytes encode_rrv_frame(const MovieFrame& previous, const MovieFrame& frame, int bands, bool half);

}  // namespace halvrost::sample
