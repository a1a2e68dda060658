#pragma once
// One playing sample of signed 8-bit bytes, stepped in 16.16 fixed point through a mix buffer of
// 32-bit sums. The mixer owns 12 for effects, the module player 8 for music.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace halvrost {

// The volume that means a fixed gain of 128, whatever the master volume.
constexpr int fixed_gain_volume = 65;
constexpr int max_volume = 64;
// A step of one sample per output sample, in 16.16 fixed point.
constexpr std::uint32_t unit_step = 0x10000;

struct MixerVoice {
    const std::uint8_t* data = nullptr;  // signed 8-bit samples, not owned
    std::uint64_t data_length = 0;       // bytes; positions at or past it play silence
    std::uint32_t end = 0;               // where a voice without loop stops; 0: never mixed
    std::uint32_t loop_start = 0;
    std::uint32_t loop_length = 0;  // 2 or less: no loop
    std::uint32_t position = 0;     // sample index
    std::uint32_t fraction = 0;     // below 0x10000
    std::uint32_t step = 0;         // 16.16 advance per output sample
    int volume = 0;                 // 0 to 64, or fixed_gain_volume
    bool active = false;
};

// The gain of a voice for one block: 128 for fixed_gain_volume, else the volume clamped to 0..64
// times the master (0..64) / 64.
int voice_gain(int volume, int master);

// What each sample byte adds to a sum at one gain: halved, and mirrored around -0.5 so that s
// and -1 - s give opposite contributions. The table is kept for the next voice of the same gain.
class ContributionTable {
public:
    std::span<const std::int32_t, 256> at_gain(int gain);

private:
    std::optional<int> gain_;
    std::array<std::int32_t, 256> values_{};
};

// Adds the active voice's contribution to every sum, advancing it one step per sum. Returns false
// when the voice (without loop) reached its end during the block and went inactive. Never reads
// outside data[0, data_length).
bool mix_voice(MixerVoice& voice, std::span<std::int32_t> sums, std::span<const std::int32_t, 256> contributions);

}  // namespace halvrost
