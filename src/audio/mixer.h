#pragma once
// The software mixer: one mono stream of signed 16-bit samples at 22050 Hz from 12 effect
// channels and the music module player, produced one mix block (one module tick) at a time.
//
// Thread safety: every operation takes the one mutex for its whole duration, `render` included,
// so the audio thread's pull and the game thread's calls never overlap. Requests of the game
// thread (start, stop, volume) are heard from the next mix block on. The sample bytes handed to
// start_channel must stay valid until the channel is stopped or the mixer is gone. Channel
// numbers outside 0..11 are ignored.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/mixer_voice.h"
#include "audio/module_player.h"
#include "gamedata/sound_archive.h"

namespace halvrost {

// One effect channel's request, written by the game thread and taken over by the next mix block.
struct ChannelRequest {
    enum State { idle, start_requested, playing };
    State state = idle;
    const std::uint8_t* data = nullptr;
    std::uint64_t data_length = 0;
    std::uint32_t end = 0;  // the low 32 bits of the length
    std::uint32_t loop_start = 0;
    std::uint32_t loop_length = 0;
    std::uint16_t rate = 0;
    bool loop = false;
    int volume = 0;
    std::uint32_t step = 0;  // 16.16
};

class Mixer {
public:
    static constexpr int output_rate = 22050;
    static constexpr int channel_count = 12;
    static constexpr int max_pitch = 856;

    Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Fills count samples; after the first block it never allocates.
    void render(std::int16_t* out, std::size_t count);

    // Plays the sample on the channel from the next block: looping over [loop start, loop start +
    // loop length) when `loop` is set and the loop length is above 2. volume 0..64 is scaled by
    // the effects master; fixed_gain_volume plays at gain 128. The step is rate x 65536 / 22050 +
    // min(pitch, 856).
    void start_channel(int channel, const SoundSample& sample, int volume, int pitch, bool loop);
    void stop_channel(int channel);
    // Not clamped here: the voice's gain clamps it.
    void set_channel_volume(int channel, int volume);
    // Whether a start was requested or the channel plays (false for a channel out of range).
    bool channel_busy(int channel) const;

    // Loads the module into the player and starts it from order 0.
    void set_module(std::shared_ptr<const AmfModule> module);
    void stop_module();
    void set_music_paused(bool paused);
    // Whether a module is loaded and playing (paused or not), and whether the music is paused.
    bool module_playing() const;
    bool music_paused() const;
    void set_filter(bool on);
    // Clamped to 0..64.
    void set_music_volume(int volume);
    int music_volume() const;
    void set_effects_volume(int volume);

private:
    void mix_block();
    void take_requests();
    void mix_effects();

    mutable std::mutex mutex_;
    std::array<ChannelRequest, channel_count> requests_{};
    std::array<MixerVoice, channel_count> voices_{};
    ContributionTable contributions_;
    ModulePlayer module_player_{output_rate};
    bool music_paused_ = false;
    int effects_volume_ = max_volume;
    int music_volume_ = max_volume / 2;
    bool filter_on_ = true;
    int filter_memory_ = 16384;
    std::vector<std::int32_t> mix_buffer_;
    std::uint64_t read_position_ = 0;
};

}  // namespace halvrost
