/*
 * Mixes the module player's music and the effect channels into signed 16-bit samples for the audio
 * thread. render drains a buffer of 32-bit sums that mix_block refills one module tick at a time.
 * mix_block ticks the music, mixes its voices, turns pending channel requests into effect voices
 * and mixes those. The setters write requests and settings under the same mutex that render holds,
 * so channel and volume changes reach the sound at the next block boundary.
 */
#include "audio/mixer.h"

#include <algorithm>
#include <limits>

namespace halvrost {

namespace {

// The longest tick: 22050 / 1 at the slowest tempo that still gives a tick length.
constexpr std::size_t largest_block = Mixer::output_rate;
// Adding 32768 makes every 16-bit sample nonnegative before halving; the bias is taken off again
// at the output.
constexpr std::int32_t filter_bias = 32768;

bool valid_channel(int channel) { return channel >= 0 && channel < Mixer::channel_count; }

std::int32_t clamp_to_16_bits(std::int32_t v) {
    return std::clamp<std::int32_t>(v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
}

}  // namespace

// Reserving the longest tick lets assign in mix_block reuse this storage instead of allocating on
// the audio thread.
Mixer::Mixer() { mix_buffer_.reserve(largest_block); }

void Mixer::render(std::int16_t* out, std::size_t count) {
    // The lock is held for the whole buffer, so game-thread calls wait until the buffer is filled.
    const std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < count; ++i) {
        // A new block is mixed only when the previous one is used up, so one block can span two
        // callbacks.
        if (read_position_ >= mix_buffer_.size()) mix_block();
        const std::int32_t v = clamp_to_16_bits(mix_buffer_[read_position_++]);
        if (!filter_on_) {
            out[i] = static_cast<std::int16_t>(v);
            continue;
        }
        // The average of this and the previous sample, each halved rounding down.
        const std::int32_t c = (v + filter_bias) >> 1;
        // Example: v = 100 after a previous sample of -100 gives c = 16434 and a memory of 16334,
        // so the output is 16434 + 16334 - 32768 = 0.
        out[i] = static_cast<std::int16_t>(c + filter_memory_ - filter_bias);
        filter_memory_ = c;
    }
}

void Mixer::mix_block() {
    // One block is one tick of the module player, and at least one sample even when the player
    // reports none.
    const auto n = static_cast<std::size_t>(std::max(module_player_.samples_per_tick(), 1));
    mix_buffer_.assign(n, 0);
    read_position_ = 0;
    // While paused, the player is not ticked, so the music resumes where it stopped; effects still
    // mix.
    if (module_player_.playing() && !music_paused_) {
        module_player_.tick();
        const std::span<std::int32_t> sums(mix_buffer_);
        for (MixerVoice& voice : module_player_.voices()) mix_voice(voice, sums, contributions_.at_gain(voice_gain(voice.volume, music_volume_)));
    }
    // Requests are taken after the music, so effect starts, stops and volume changes apply from
    // this block on.
    take_requests();
    mix_effects();
}

void Mixer::take_requests() {
    for (int c = 0; c < channel_count; ++c) {
        ChannelRequest& request = requests_[c];
        MixerVoice& voice = voices_[c];
        switch (request.state) {
        // An idle request silences its voice; this is how stop_channel takes effect.
        case ChannelRequest::idle: voice.active = false; break;
        case ChannelRequest::start_requested:
            request.state = ChannelRequest::playing;
            voice = MixerVoice{.data = request.data,
                               .data_length = request.data_length,
                               .end = request.end,
                               .loop_start = request.loop ? request.loop_start : 0,
                               .loop_length = request.loop ? request.loop_length : 0,
                               .step = request.step,
                               .volume = request.volume,
                               .active = true};
            break;
        case ChannelRequest::playing:
            voice.volume = request.volume;
            // A voice found inactive returns its channel to idle, so channel_busy reports it as
            // free.
            if (!voice.active) request.state = ChannelRequest::idle;
            break;
        }
    }
}

void Mixer::mix_effects() {
    const std::span<std::int32_t> sums(mix_buffer_);
    for (int c = 0; c < channel_count; ++c) {
        MixerVoice& voice = voices_[c];
        // When mix_voice returns false, the channel is marked idle, which lets the sound manager's
        // prune free the slot.
        if (!mix_voice(voice, sums, contributions_.at_gain(voice_gain(voice.volume, effects_volume_)))) requests_[c].state = ChannelRequest::idle;
    }
}

void Mixer::start_channel(int channel, const SoundSample& sample, int volume, int pitch, bool loop) {
    if (!valid_channel(channel)) return;
    const std::lock_guard lock(mutex_);
    // The step scales the sample rate to the 22050 Hz output in units of unit_step: a sample at
    // 11025 Hz advances half a unit per output sample.
    const std::uint32_t rate_step = std::uint32_t{sample.rate} * unit_step / output_rate;
    // A new request replaces any earlier one, so starting a busy channel restarts it at the next
    // block.
    requests_[channel] = ChannelRequest{.state = ChannelRequest::start_requested,
                                        .data = sample.data,
                                        .data_length = sample.length,
                                        .end = static_cast<std::uint32_t>(sample.length),
                                        .loop_start = sample.loop_start,
                                        .loop_length = sample.loop_length,
                                        .rate = sample.rate,
                                        .loop = loop,
                                        .volume = volume,
                                        .step = rate_step + static_cast<std::uint32_t>(std::min(pitch, max_pitch))};
}

void Mixer::stop_channel(int channel) {
    if (!valid_channel(channel)) return;
    const std::lock_guard lock(mutex_);
    // The voice itself stops only when take_requests sees the idle state at the next block.
    requests_[channel].state = ChannelRequest::idle;
}

void Mixer::set_channel_volume(int channel, int volume) {
    if (!valid_channel(channel)) return;
    const std::lock_guard lock(mutex_);
    requests_[channel].volume = volume;
}

bool Mixer::channel_busy(int channel) const {
    if (!valid_channel(channel)) return false;
    const std::lock_guard lock(mutex_);
    return requests_[channel].state != ChannelRequest::idle;
}

void Mixer::set_module(std::shared_ptr<const AmfModule> module) {
    const std::lock_guard lock(mutex_);
    module_player_.load(std::move(module));
    // Loading and starting happen under one lock, so render never sees the new module half set up.
    module_player_.start();
}

void Mixer::stop_module() {
    const std::lock_guard lock(mutex_);
    module_player_.stop();
}

void Mixer::set_music_paused(bool paused) {
    const std::lock_guard lock(mutex_);
    music_paused_ = paused;
}

bool Mixer::module_playing() const {
    const std::lock_guard lock(mutex_);
    return module_player_.playing();
}

bool Mixer::music_paused() const {
    const std::lock_guard lock(mutex_);
    return music_paused_;
}

void Mixer::set_filter(bool on) {
    const std::lock_guard lock(mutex_);
    filter_on_ = on;
}

void Mixer::set_music_volume(int volume) {
    const std::lock_guard lock(mutex_);
    // The volume is clamped to 0..max_volume and applies from the next mixed block.
    music_volume_ = std::clamp(volume, 0, max_volume);
}

int Mixer::music_volume() const {
    const std::lock_guard lock(mutex_);
    return music_volume_;
}

void Mixer::set_effects_volume(int volume) {
    const std::lock_guard lock(mutex_);
    effects_volume_ = std::clamp(volume, 0, max_volume);
}

}  // namespace halvrost
