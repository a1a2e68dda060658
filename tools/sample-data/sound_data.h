#pragma once
// SOUND/SOUND.FLX: a name list in entry 0 and one "ASFX" sample per entry from 1 on.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost::sample {

struct SampleSound {
    std::string name = {};
    std::uint16_t rate = 22050;
    std::uint32_t loop_start = 0;
    std::uint32_t loop_length = 0;  // 0: plays once
    Bytes data = {};                                  // signed 8-bit samples
    std::optional<std::uint32_t> header_length = {};  // the stored length when it should differ
    std::optional<Bytes> raw_entry = {};              // stored as it stands instead of an "ASFX" sample
};

// Entry 0: 4 bytes, then each name, a 0 byte and 4 more bytes.
Bytes sound_name_list(const std::vector<std::string>& names);
// The 20-byte header and the data.
Bytes asfx_sample(const SampleSound& sound);
Bytes sound_flx(const std::vector<SampleSound>& sounds);

// A sine tone of `milliseconds` at `hz`, sampled at `rate`, signed 8-bit.
Bytes tone(unsigned hz, unsigned rate, unsigned milliseconds);

// Short tones at 11025 and 22050 Hz, each once plain and once looped; a tone at 44100 Hz; loops
// of 1 and 2 samples (which never loop); a length field past the entry's end; an entry without
// the "ASFX" mark and one shorter than its 20-byte header.
std::vector<SampleSound> sample_sounds();

}  // namespace halvrost::sample
