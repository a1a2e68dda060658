#pragma once
// Samples over test-owned bytes and a render helper for the mixer tests.

#include <cstdint>
#include <vector>

#include "audio/mixer.h"
#include "gamedata/bytes.h"
#include "gamedata/sound_archive.h"

namespace halvrost::testing {

// One module tick at the default tempo, in output samples: the mixer mixes a block at a time.
inline constexpr std::size_t block = 441;

inline SoundSample sample_over(const Bytes& data, std::uint16_t rate = Mixer::output_rate, std::uint32_t loop_start = 0,
                               std::uint32_t loop_length = 0) {
    return {.data = data.data(),
            .length = data.size(),
            .loop_start = loop_start,
            .loop_length = loop_length,
            .rate = rate,
            .valid = true};
}

inline std::vector<std::int16_t> render(Mixer& mixer, std::size_t count) {
    std::vector<std::int16_t> out(count);
    mixer.render(out.data(), count);
    return out;
}

}  // namespace halvrost::testing
