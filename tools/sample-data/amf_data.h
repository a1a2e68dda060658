#pragma once
// Music modules in the eight-channel ASYLUM format, built from a small description: the header,
// 256 orders, 64 instrument headers of 37 bytes, patterns of 64 rows x 8 channels x 4-byte cells
// and the instruments' sample bytes after them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost::sample {

struct ModuleInstrument {
    std::string name = {};
    std::uint8_t finetune = 0;
    std::uint8_t volume = 64;
    std::int8_t transpose = 0;
    std::uint32_t loop_start = 0;
    std::uint32_t loop_length = 0;
    Bytes samples = {};                               // signed 8-bit
    std::optional<std::uint32_t> header_length = {};  // the stored length when it should differ
};

struct ModuleNote {
    std::uint8_t pattern = 0, row = 0, channel = 0;
    std::uint8_t note = 0, instrument = 0, effect = 0, parameter = 0;
};

struct ModuleDescription {
    std::uint8_t speed = 6;
    std::uint8_t tempo = 125;
    std::uint8_t pattern_count = 1;
    std::uint8_t restart = 0;
    std::vector<std::uint8_t> orders = {0};  // the order count is their number
    std::vector<ModuleInstrument> instruments;  // instrument 1 first; at most 64
    std::vector<ModuleNote> notes;              // every other cell is empty
};

Bytes amf_file(const ModuleDescription& module);

// One period of `period` samples repeated `count` times, at amplitude +-100.
Bytes square_wave(unsigned period, unsigned count);
Bytes saw_wave(unsigned period, unsigned count);

// Two patterns over three orders with a looping square and a saw instrument, using every effect
// the module player knows.
ModuleDescription sample_module();

}  // namespace halvrost::sample
