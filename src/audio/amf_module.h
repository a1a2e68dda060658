#pragma once
// Music modules in the eight-channel ASYLUM Music Format (.amf): the parsed module and its reader.
// Layout (little-endian): "ASYLUM" at 0; speed, tempo, (sample count), pattern count, order count
// and restart position at 32..37; 256 orders at 38; 64 instrument headers of 37 bytes at 294;
// patterns of 64 rows x 8 channels x 4-byte cells at 2662; then the sample bytes of every
// instrument with a length, in instrument order. Malformed bytes give no module, never a partial
// one.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "gamedata/bytes.h"

namespace halvrost {

namespace amf_layout {
constexpr std::uint64_t speed = 32;
constexpr std::uint64_t tempo = 33;
constexpr std::uint64_t pattern_count = 35;
constexpr std::uint64_t order_count = 36;
constexpr std::uint64_t restart = 37;
constexpr std::uint64_t orders = 38;
constexpr std::uint64_t instruments = 294;
constexpr std::uint64_t instrument_size = 37;
constexpr std::uint64_t instrument_name_size = 22;
constexpr std::uint64_t patterns = 2662;  // also the smallest module file
constexpr std::uint64_t pattern_size = 2048;
constexpr int rows = 64;
constexpr int channels = 8;
constexpr std::uint64_t cell_size = 4;
constexpr int order_slots = 256;
constexpr int instrument_slots = 64;
}  // namespace amf_layout

struct AmfInstrument {
    std::string name;  // up to 22 characters
    std::uint8_t finetune = 0;  // the low 4 bits index the middle-C speeds
    std::uint8_t volume = 0;    // 0 to 64
    std::int8_t transpose = 0;  // semitones
    std::uint32_t length = 0;   // bytes
    std::uint32_t loop_start = 0;
    std::uint32_t loop_length = 0;
    Bytes samples;  // signed 8-bit, `length` bytes
};

// Note (0 none), instrument (0 none), effect number and its parameter.
struct AmfCell {
    std::uint8_t note = 0;
    std::uint8_t instrument = 0;
    std::uint8_t effect = 0;
    std::uint8_t parameter = 0;
};

struct AmfModule {
    std::uint8_t speed = 0;  // ticks per row
    std::uint8_t tempo = 0;
    std::uint8_t pattern_count = 0;
    std::uint8_t order_count = 0;
    std::uint8_t restart = 0;
    std::array<std::uint8_t, amf_layout::order_slots> orders{};
    std::array<AmfInstrument, amf_layout::instrument_slots> instruments{};
    Bytes patterns;  // pattern_count x 2048 bytes

    // The module, or none for fewer than 2662 bytes, no "ASYLUM" mark, short pattern data or a
    // sample running past the end. Bytes after the last sample are ignored.
    static std::optional<AmfModule> parse(ByteSpan bytes);

    // The cell's bytes; all 0 for a cell that would end beyond the pattern data (or a negative
    // index).
    AmfCell cell(int pattern, int row, int channel) const;
};

}  // namespace halvrost
