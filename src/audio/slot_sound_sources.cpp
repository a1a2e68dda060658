/*
 * Keeps a fixed table of slots, each tying an item to the handle the sound manager gave for the
 * effect that item started. play and play_once prune first, so slots whose sounds have ended
 * become free. They then take the first free slot in the one-shot or loop range and start the
 * sound at the volume from distance_volume. The manager's lost-handle callback, installed by the
 * constructor and removed by the destructor, empties a slot whose channel the manager took.
 * update_volumes re-measures the loop slots only and tells the mixer only when a volume changes.
 */
#include "audio/slot_sound_sources.h"

#include <algorithm>
#include <cstdlib>

#include "gamedata/sound_archive.h"
#include "world/item.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::int32_t first_sound = 1;
constexpr std::int32_t last_sound = 512;
constexpr std::int32_t one_shot_group = 0;
constexpr std::int32_t loop_group = 1;
constexpr std::int32_t item_tag = 0;  // stored by the manager only

bool valid_sound(std::int32_t sound) { return sound >= first_sound && sound <= last_sound; }

struct DistanceStep {
    std::int64_t up_to;
    std::int32_t volume;
};

constexpr std::int32_t full_volume = 64;
constexpr std::int32_t farthest_volume = 8;
// Steps are tried in order and the first with d <= up_to wins, so d = 500 gives 32.
constexpr std::array<DistanceStep, 3> distance_steps = {{{380, 50}, {640, 32}, {960, 16}}};

}  // namespace

SlotSoundSources::SlotSoundSources(const SoundArchive& archive, SoundManager& manager)
    : archive_(&archive), manager_(&manager) {
    // The lambda captures this, which is why the destructor must remove it. Only the first slot
    // holding the handle is cleared.
    manager_->set_lost_handle_callback([this](std::int32_t handle) {
        const auto slot = std::ranges::find(slots_, handle, &Slot::handle);
        if (slot == slots_.end()) return;
        slot->handle = no_handle;
        slot->item = 0;
    });
}

SlotSoundSources::~SlotSoundSources() { manager_->set_lost_handle_callback({}); }

void SlotSoundSources::prune() const {
    manager_->prune();
    for (Slot& slot : slots_)
        if (manager_->sound_of(slot.handle) == no_handle) slot.handle = no_handle;
}

SlotSoundSources::Slot* SlotSoundSources::free_slot(std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i)
        if (slots_[i].handle == no_handle) return &slots_[i];
    return nullptr;
}

void SlotSoundSources::start(Slot& slot, const World& world, std::int32_t sound, std::uint16_t item, bool loop) {
    const std::int32_t volume = distance_volume(world, item);
    // Assigning a whole new Slot drops any leftover fields. Both volumes start equal, so
    // update_volumes calls the mixer only after the distance changes.
    slot = Slot{.item = item, .sound = sound, .volume = volume, .last_volume = volume, .loop = loop};
    slot.handle = manager_->play(sound, volume, item_tag, loop ? loop_group : one_shot_group);
}

bool SlotSoundSources::audible(const Slot& slot, std::int32_t sound) const {
    return slot.sound == sound && manager_->sound_of(slot.handle) == sound;
}

void SlotSoundSources::play_once(const World& world, std::int32_t sound, std::uint16_t item) {
    prune();
    if (!valid_sound(sound)) return;
    // When every one-shot slot is busy, the request is dropped.
    if (Slot* slot = free_slot(0, one_shot_slots)) start(*slot, world, sound, item, false);
}

void SlotSoundSources::play(const World& world, std::int32_t sound, std::uint16_t item) {
    prune();
    const SoundSample sample = archive_->sample(sound);
    if (!sample.valid) return;
    // A loop length of 0 makes the sound a one-shot, which also goes through play_once's number
    // check.
    if (sample.loop_length == 0) {
        play_once(world, sound, item);
        return;
    }
    if (!valid_sound(sound)) return;
    // A looping sound is heard once, whichever item started it.
    if (std::ranges::any_of(slots_, [&](const Slot& slot) { return slot.item != 0 && audible(slot, sound); })) return;
    if (Slot* slot = free_slot(one_shot_slots, slot_count)) start(*slot, world, sound, item, true);
}

void SlotSoundSources::play_or_restart(const World& world, std::int32_t sound, std::uint16_t item) {
    if (!valid_sound(sound)) return;
    // No prune runs first. A stale handle shows up instead as restart returning no_handle, and the
    // loop then goes on to any further slot with the same item and sound.
    for (std::size_t i = 0; i < one_shot_slots; ++i) {
        Slot& slot = slots_[i];
        if (slot.item != item || slot.sound != sound) continue;
        const std::int32_t handle = manager_->restart(slot.handle, sound, slot.volume, slot.last_volume);
        if (handle != no_handle) {
            slot.handle = handle;
            return;
        }
        // Its sound had already ended: the slot is stale.
        slot.handle = no_handle;
        slot.item = 0;
    }
    play_once(world, sound, item);
}

bool SlotSoundSources::is_playing(std::int32_t sound, std::uint16_t item) const {
    if (!valid_sound(sound)) return false;
    // The number is checked before pruning, so an invalid sound leaves the slots untouched.
    prune();
    return std::ranges::any_of(slots_, [&](const Slot& slot) { return slot.item == item && audible(slot, sound); });
}

void SlotSoundSources::stop_slot(Slot& slot) {
    manager_->stop(slot.handle);
    slot.handle = no_handle;
    slot.item = 0;
}

void SlotSoundSources::stop(std::int32_t sound, std::uint16_t item) {
    if (!valid_sound(sound)) return;
    const auto slot =
        std::ranges::find_if(slots_, [&](const Slot& s) { return s.sound == sound && s.item == item; });
    if (slot != slots_.end()) stop_slot(*slot);
}

void SlotSoundSources::stop_item(std::uint16_t item) {
    for (Slot& slot : slots_)
        if (slot.item == item) stop_slot(slot);
}

void SlotSoundSources::stop_looping(std::uint16_t item) {
    for (Slot& slot : slots_) {
        if (slot.item != item || !slot.loop) continue;
        stop_slot(slot);
        slot.loop = false;
    }
}

void SlotSoundSources::forget_item(std::uint16_t item) {
    // The handles stay, so the sounds play on but no query or stop by item finds them; a later
    // prune frees the slots once their sounds end.
    for (Slot& slot : slots_)
        if (slot.item == item) slot.item = 0;
}

// Resets every slot without calling the manager, so sounds already playing are no longer tracked
// here.
void SlotSoundSources::clear() { slots_.fill(Slot{}); }

void SlotSoundSources::update_volumes(const World& world) {
    // Only the loop slots follow distance; one-shots keep their starting volume.
    for (std::size_t i = one_shot_slots; i < slot_count; ++i) {
        Slot& slot = slots_[i];
        // Free slots and slots whose item was forgotten or cleared are passed over.
        if (slot.handle == no_handle || slot.item == 0) continue;
        const std::int32_t volume = distance_volume(world, slot.item);
        if (volume == slot.last_volume) continue;
        slot.last_volume = volume;
        manager_->set_volume(slot.handle, volume);
    }
}

std::int32_t SlotSoundSources::distance_volume(const World& world, std::uint16_t item) const {
    const Item* found = item == 0 ? nullptr : world.find_item(item);
    if (!found) return full_volume;
    if (world.item_on_screen(*found, ViewRect{.x0 = 0, .y0 = 0, .x1 = world.view_max_x, .y1 = world.view_max_y}))
        return full_volume;
    const Item* avatar = world.find_item(item_id::player);
    if (!avatar) return full_volume;
    // The distance is the larger of the two axis distances, computed in 64 bits so the subtraction
    // cannot overflow. For example, dx = -700 and dy = 200 give 700, hence volume 16.
    const std::int64_t d = std::max(std::abs(std::int64_t{found->x} - avatar->x),
                                    std::abs(std::int64_t{found->y} - avatar->y));
    for (const DistanceStep& step : distance_steps)
        if (d <= step.up_to) return step.volume;
    return farthest_volume;
}

}  // namespace halvrost
