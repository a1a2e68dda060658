#include "audio/mixer_voice.h"

#include <algorithm>

namespace halvrost {

namespace {

constexpr int fixed_gain = 128;
constexpr std::uint32_t min_loop_length = 3;
constexpr int fraction_bits = 16;
constexpr std::uint32_t fraction_mask = unit_step - 1;

// Halved and mirrored around -0.5, so that s and -1 - s give opposite contributions.
std::int32_t contribution(std::uint8_t byte, int gain) {
    const int s = static_cast<std::int8_t>(byte);
    return s >= 0 ? (s * gain) >> 1 : -(((-1 - s) * gain) >> 1);
}

}  // namespace

int voice_gain(int volume, int master) {
    if (volume == fixed_gain_volume) return fixed_gain;
    return std::clamp(volume, 0, max_volume) * master / max_volume;
}

bool mix_voice(MixerVoice& voice, std::span<std::int32_t> sums, int gain) {
    if (!voice.active || voice.end == 0) return true;
    const bool loops = voice.loop_length >= min_loop_length;
    // In 64 bits, so that a hostile header cannot wrap the loop's end around.
    const std::uint64_t loop_end = std::uint64_t{voice.loop_start} + voice.loop_length;
    for (std::int32_t& sum : sums) {
        if (!loops && voice.position >= voice.end) {
            voice.active = false;
            return false;
        }
        if (loops && voice.position >= loop_end) voice.position -= voice.loop_length;
        if (voice.position < voice.data_length) sum += contribution(voice.data[voice.position], gain);
        const std::uint32_t t = voice.fraction + voice.step;
        voice.position += t >> fraction_bits;
        voice.fraction = t & fraction_mask;
    }
    return true;
}

}  // namespace halvrost
