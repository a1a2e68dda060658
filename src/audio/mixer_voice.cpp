#include "audio/mixer_voice.h"

#include <algorithm>

namespace halvrost {

namespace {

constexpr int fixed_gain = 128;
constexpr std::uint32_t min_loop_length = 3;
constexpr int fraction_bits = 16;
constexpr std::uint32_t fraction_mask = unit_step - 1;

// Without branches: for negative s, s ^ m is -1 - s, and (r ^ m) - m negates r.
std::int32_t contribution(std::uint8_t byte, int gain) {
    const int s = static_cast<std::int8_t>(byte);
    const int m = s >> 31;
    const int r = ((s ^ m) * gain) >> 1;
    return (r ^ m) - m;
}

// Position and fraction together as one 32.16 fixed-point number, which wraps as the 32-bit
// position does.
constexpr std::uint64_t position_mask = (std::uint64_t{1} << (32 + fraction_bits)) - 1;
constexpr std::uint64_t position_limit = std::uint64_t{1} << 32;

}  // namespace

int voice_gain(int volume, int master) {
    if (volume == fixed_gain_volume) return fixed_gain;
    return std::clamp(volume, 0, max_volume) * master / max_volume;
}

std::span<const std::int32_t, 256> ContributionTable::at_gain(int gain) {
    if (gain_ != gain) {
        for (unsigned byte = 0; byte < 256; ++byte) values_[byte] = contribution(static_cast<std::uint8_t>(byte), gain);
        gain_ = gain;
    }
    return values_;
}

bool mix_voice(MixerVoice& voice, std::span<std::int32_t> sums, std::span<const std::int32_t, 256> contributions) {
    if (!voice.active || voice.end == 0) return true;
    const bool loops = voice.loop_length >= min_loop_length;
    // In 64 bits, so that a hostile header cannot wrap the loop's end around.
    const std::uint64_t loop_end = std::uint64_t{voice.loop_start} + voice.loop_length;
    std::uint64_t at = (std::uint64_t{voice.position} << fraction_bits) | voice.fraction;
    // In locals: the sums may alias the voice's 32-bit fields.
    const std::uint32_t step = voice.step;
    const std::uint8_t* const data = voice.data;
    const auto store = [&voice, &at] {
        voice.position = static_cast<std::uint32_t>(at >> fraction_bits);
        voice.fraction = static_cast<std::uint32_t>(at & fraction_mask);
    };
    // Each pass takes the ends and the loop as every sample would, then mixes the stretch of
    // samples up to the next place where one of them matters.
    for (std::size_t i = 0; i < sums.size();) {
        auto position = static_cast<std::uint32_t>(at >> fraction_bits);
        if (!loops && position >= voice.end) {
            store();
            voice.active = false;
            return false;
        }
        if (loops && position >= loop_end) {
            position -= voice.loop_length;
            at = (std::uint64_t{position} << fraction_bits) | (at & fraction_mask);
        }
        const bool sounding = position < voice.data_length;
        std::uint64_t bound = loops ? loop_end : voice.end;
        if (sounding) bound = std::min(bound, voice.data_length);
        bound = std::min(bound, position_limit);
        std::size_t count = 1;  // a position still past the loop after one wrap takes one sample
        if (position < bound) {
            count = sums.size() - i;
            if (step != 0) {
                const std::uint64_t room = (bound << fraction_bits) - at;
                count = static_cast<std::size_t>(std::min<std::uint64_t>(count, (room + step - 1) / step));
            }
        }
        if (sounding) {
            for (std::int32_t& sum : sums.subspan(i, count)) {
                sum += contributions[data[at >> fraction_bits]];
                at += step;
            }
        } else {
            at += std::uint64_t{step} * count;
        }
        at &= position_mask;
        i += count;
    }
    store();
    return true;
}

}  // namespace halvrost
