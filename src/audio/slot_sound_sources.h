#pragma once
// The sounds of items: 32 slots that remember which item started which sound effect, so that it
// can be asked about, restarted or stopped by item. Slots 0..27 play one-shot sounds in the
// sound manager's group 0, slots 28..31 looping sounds in group 1. Sound numbers outside 1..512,
// invalid samples and requests finding no free slot are dropped silently; nothing is stolen here
// (only the manager steals channels, and then frees the slot through its lost-handle callback).
// Volumes follow the item's distance: 64 on screen, else 50, 32, 16 or 8 by how far it is from
// the avatar. Game thread only.

#include <array>
#include <cstdint>

#include "world/sound_services.h"

namespace halvrost {

class SoundArchive;

class SlotSoundSources final : public SoundSources {
public:
    // Installs the manager's lost-handle callback; the archive and manager must outlive this.
    SlotSoundSources(const SoundArchive& archive, SoundManager& manager);
    // Removes the callback it installed.
    ~SlotSoundSources() override;
    SlotSoundSources(const SlotSoundSources&) = delete;
    SlotSoundSources& operator=(const SlotSoundSources&) = delete;

    // A sample without loop plays once; a looping one takes a loop slot unless that sound is
    // already audible from any item.
    void play(const World& world, std::int32_t sound, std::uint16_t item) override;
    void play_once(const World& world, std::int32_t sound, std::uint16_t item) override;
    // Restarts the item's one-shot slot of the sound in place (same channel and handle), else
    // plays it once.
    void play_or_restart(const World& world, std::int32_t sound, std::uint16_t item) override;
    bool is_playing(std::int32_t sound, std::uint16_t item) const override;
    // Stops the first slot with this sound and item only.
    void stop(std::int32_t sound, std::uint16_t item) override;
    void stop_item(std::uint16_t item) override;
    void stop_looping(std::uint16_t item) override;
    void forget_item(std::uint16_t item) override;
    void update_volumes(const World& world) override;
    void clear() override;
    // 64 for item 0, a missing item, an item on the view (0..width-1, 0..height-1) or no avatar;
    // else by d = the larger of |dx| and |dy| from the avatar: up to 380 gives 50, 640 gives 32,
    // 960 gives 16, beyond 8.
    std::int32_t distance_volume(const World& world, std::uint16_t item) const override;

private:
    struct Slot {
        std::int32_t handle = no_handle;
        std::uint16_t item = 0;
        std::int32_t sound = 0;
        std::int32_t volume = 0;       // at the start
        std::int32_t last_volume = 0;  // last given to the mixer
        bool loop = false;
    };
    static constexpr std::int32_t no_handle = -1;
    static constexpr std::size_t slot_count = 32;
    static constexpr std::size_t one_shot_slots = 28;  // the rest are loop slots

    // Frees the slots whose sounds are no longer heard (their item and sound stay).
    void prune() const;
    // A free slot in [first, end), or null.
    Slot* free_slot(std::size_t first, std::size_t end);
    void start(Slot& slot, const World& world, std::int32_t sound, std::uint16_t item, bool loop);
    bool audible(const Slot& slot, std::int32_t sound) const;
    void stop_slot(Slot& slot);

    const SoundArchive* archive_;
    SoundManager* manager_;
    // Pruning from const queries drops only handles that already answer nothing.
    mutable std::array<Slot, slot_count> slots_{};
};

}  // namespace halvrost
