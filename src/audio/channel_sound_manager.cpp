/*
 * Maps sound handles to the mixer's effect channels through one slot per channel, each holding the
 * handle, sound number, tag, volume and group. play frees ended slots, picks a channel in its
 * group and starts the sample through the mixer. The other calls find a handle's channel by a
 * linear search over the slots. A slot is free when its handle is no_handle: stop clears the
 * handle at once, while prune clears slots whose mixer channel has gone idle.
 */
#include "audio/channel_sound_manager.h"

#include "audio/mixer.h"
#include "gamedata/sound_archive.h"

namespace halvrost {

namespace {

struct GroupChannels {
    int first;
    int end;  // exclusive
};

// Group 0 covers channels 0..7 and group 1 covers 8..11, end exclusive; cursors_ start at each
// group's first channel.
constexpr std::array<GroupChannels, 2> group_channels = {{{0, 8}, {8, 12}}};

}  // namespace

ChannelSoundManager::ChannelSoundManager(const SoundArchive& archive, Mixer& mixer)
    : archive_(&archive), mixer_(&mixer) {}

// The group's first free channel, else the one at its cursor, whose owner is told.
int ChannelSoundManager::take_channel(std::uint8_t group) {
    const GroupChannels channels = group_channels[group];
    for (int c = channels.first; c < channels.end; ++c)
        if (slots_[c].handle == no_handle) return c;
    int& cursor = cursors_[group];
    const int stolen = cursor;
    // The cursor wraps within its group: in group 1 it goes 8, 9, 10, 11 and then back to 8.
    cursor = cursor + 1 < channels.end ? cursor + 1 : channels.first;
    // The owner hears of the loss while the slot still holds its handle; play overwrites the slot
    // afterwards.
    if (lost_handle_) lost_handle_(slots_[stolen].handle);
    mixer_->stop_channel(stolen);
    return stolen;
}

std::int32_t ChannelSoundManager::play(std::int32_t sound, std::int32_t volume, std::int32_t tag, std::int32_t group) {
    prune();
    const std::uint8_t g = group == 0 ? 0 : 1;
    const int channel = take_channel(g);
    // Handles count up from 0, one per play call.
    const std::int32_t handle = next_handle_++;
    slots_[channel] = Slot{.handle = handle, .sound = sound, .tag = tag, .volume = volume, .group = g};
    const SoundSample sample = archive_->sample(sound);
    // With an invalid sample the channel is still stopped, which silences any stolen sound, and
    // the next prune frees the slot.
    if (sample.valid) mixer_->start_channel(channel, sample, volume, 0, g != 0);
    else mixer_->stop_channel(channel);
    return handle;
}

std::int32_t ChannelSoundManager::restart(std::int32_t handle, std::int32_t sound, std::int32_t volume,
                                          std::int32_t tag) {
    if (handle == no_handle) return no_handle;
    const int channel = channel_of(handle);
    // A handle whose sound has ended or been stopped gets a fresh one-shot sound in group 0 under
    // a new handle.
    if (channel == no_channel) return play(sound, volume, tag, 0);
    const SoundSample sample = archive_->sample(sound);
    // The slot's stored volume is used, not the volume passed in.
    if (sample.valid) mixer_->start_channel(channel, sample, slots_[channel].volume, 0, false);
    return handle;
}

void ChannelSoundManager::set_volume(std::int32_t handle, std::int32_t volume) {
    const int channel = channel_of(handle);
    if (channel == no_channel) return;
    slots_[channel].volume = volume;
    mixer_->set_channel_volume(channel, volume);
}

std::int32_t ChannelSoundManager::sound_of(std::int32_t handle) const {
    const int channel = channel_of(handle);
    // A start the mixer has not taken up yet counts as busy, so a sound played just now still
    // reports its number; otherwise -1.
    if (channel == no_channel || slots_[channel].stopped || !mixer_->channel_busy(channel)) return no_handle;
    return slots_[channel].sound;
}

void ChannelSoundManager::stop_slot(int channel) {
    Slot& slot = slots_[channel];
    slot.stopped = true;
    mixer_->stop_channel(channel);
    // Clearing the handle lets take_channel reuse the channel right away; stopped stays set until
    // the slot is overwritten.
    slot.handle = no_handle;
}

void ChannelSoundManager::stop(std::int32_t handle) {
    if (const int channel = channel_of(handle); channel != no_channel) stop_slot(channel);
}

void ChannelSoundManager::stop_all() {
    for (int c = 0; c < slot_count; ++c)
        if (slots_[c].handle != no_handle) stop_slot(c);
}

void ChannelSoundManager::prune() {
    for (int c = 0; c < slot_count; ++c) {
        const Slot& slot = slots_[c];
        // A channel stays busy from start_channel until the mixer finds its voice ended or
        // stopped, so a sound queued during this block is kept.
        if (slot.handle != no_handle && (slot.stopped || !mixer_->channel_busy(c))) slots_[c] = Slot{};
    }
}

std::int32_t ChannelSoundManager::handle_of(std::int32_t sound) const {
    for (const Slot& slot : slots_)
        if (slot.handle != no_handle && slot.sound == sound) return slot.handle;
    return no_handle;
}

int ChannelSoundManager::channel_of(std::int32_t handle) const {
    if (handle == no_handle) return no_channel;
    for (int c = 0; c < slot_count; ++c)
        if (slots_[c].handle == handle) return c;
    return no_channel;
}

}  // namespace halvrost
