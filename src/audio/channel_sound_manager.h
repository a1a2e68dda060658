#pragma once
// The numbered sound effects of SOUND/SOUND.FLX on the mixer's 12 effect channels: group 0
// (channels 0..7) for one-shot sounds, group 1 (channels 8..11) for looping ones. A full group
// takes its channels round-robin from the oldest steal on; the owner of a taken sound hears of it
// through the lost-handle callback. Game thread only.

#include <array>
#include <cstdint>
#include <functional>

#include "world/sound_services.h"

namespace halvrost {

class Mixer;
class SoundArchive;

class ChannelSoundManager final : public SoundManager {
public:
    // The archive and mixer must outlive the manager.
    ChannelSoundManager(const SoundArchive& archive, Mixer& mixer);

    // Prunes, takes the first free channel of the group (any group but 0 is group 1) or steals
    // one, and starts the sample there, looping in group 1. A sound without a valid sample still
    // takes the channel (silenced) and a handle. Returns the new handle.
    std::int32_t play(std::int32_t sound, std::int32_t volume, std::int32_t tag, std::int32_t group) override;
    // Restarts without loop; the slot keeps its sound number, tag and group.
    std::int32_t restart(std::int32_t handle, std::int32_t sound, std::int32_t volume, std::int32_t tag) override;
    void set_volume(std::int32_t handle, std::int32_t volume) override;
    std::int32_t sound_of(std::int32_t handle) const override;
    // Frees the slot at once.
    void stop(std::int32_t handle) override;
    void stop_all() override;
    std::int32_t handle_of(std::int32_t sound) const override;
    // Frees every slot whose sound was stopped or has ended.
    void prune() override;

    // Called with the handle of a sound whose channel a newer sound takes, before it is stopped.
    void set_lost_handle_callback(std::function<void(std::int32_t)> callback) override {
        lost_handle_ = std::move(callback);
    }

private:
    struct Slot {
        std::int32_t handle = no_handle;
        std::int32_t sound = 0;
        std::int32_t tag = 0;  // stored for the caller only
        std::int32_t volume = 0;
        std::uint8_t group = 0;
        bool stopped = false;
    };
    static constexpr std::int32_t no_handle = -1;
    static constexpr int no_channel = -1;
    static constexpr int slot_count = 12;

    int take_channel(std::uint8_t group);
    // The channel whose slot holds the handle; no_channel for none.
    int channel_of(std::int32_t handle) const;
    void stop_slot(int channel);

    const SoundArchive* archive_;
    Mixer* mixer_;
    std::array<Slot, slot_count> slots_{};
    std::array<int, 2> cursors_ = {0, 8};
    std::int32_t next_handle_ = 0;
    std::function<void(std::int32_t)> lost_handle_;
};

}  // namespace halvrost
