#pragma once
// What the world asks of the game's sound object. The sound subsystem implements these; the world
// only holds a pointer, null when there is no sound, and then skips every sound call.

#include <cstdint>
#include <functional>

namespace halvrost {

class World;

// A call that an implementation does not override plays nothing.
class SoundSources {
public:
    virtual ~SoundSources() = default;
    // Plays the sound for the item: a one-shot slot, or for a looping sample a looping slot unless
    // that sound is already heard, whichever item started it.
    virtual void play(const World& /*world*/, std::int32_t /*sound*/, std::uint16_t /*item*/) {}
    // Plays the sound once for the item in a free one-shot slot.
    virtual void play_once(const World& /*world*/, std::int32_t /*sound*/, std::uint16_t /*item*/) {}
    // Restarts the item's slot that already plays the sound, else plays it once.
    virtual void play_or_restart(const World& world, std::int32_t sound, std::uint16_t item) {
        play_once(world, sound, item);
    }
    virtual bool is_playing(std::int32_t /*sound*/, std::uint16_t /*item*/) const { return false; }
    // Stops that sound of the item and frees its slot.
    virtual void stop(std::int32_t /*sound*/, std::uint16_t /*item*/) {}
    // Stops every sound of the item and frees its slots.
    virtual void stop_item(std::uint16_t item) = 0;
    // Stops the item's looping sounds and frees those slots.
    virtual void stop_looping(std::uint16_t /*item*/) {}
    // Clears the item from every slot without stopping its sounds.
    virtual void forget_item(std::uint16_t /*item*/) {}
    // Pushes the volume of each looping item sound for the item's distance from the view.
    virtual void update_volumes(const World& world) = 0;
    // Frees every slot without stopping its sound (world reset, map switch, teleport).
    virtual void clear() {}
    // The volume 8..64 for a sound of the item: 64 on screen, else by its distance from the avatar.
    virtual std::int32_t distance_volume(const World& /*world*/, std::uint16_t /*item*/) const { return 64; }
};

// The sound effects that belong to no item. Handles only grow; an unknown handle and -1 are
// ignored by every call that takes one. The calls below play beside a manager that does not
// override them.
class SoundManager {
public:
    virtual ~SoundManager() = default;
    // Plays a sample on a free channel of the group; returns a handle.
    virtual std::int32_t play(std::int32_t sound, std::int32_t volume, std::int32_t value, std::int32_t group) = 0;
    // Plays the sound again on the handle's channel at its stored volume and returns the handle;
    // a handle that holds no channel plays the sound afresh (group 0) under a new one; -1 for -1.
    virtual std::int32_t restart(std::int32_t /*handle*/, std::int32_t /*sound*/, std::int32_t /*volume*/,
                                 std::int32_t /*value*/) {
        return -1;
    }
    virtual void set_volume(std::int32_t /*handle*/, std::int32_t /*volume*/) {}
    // The sound number while the handle's sound still plays; -1 otherwise.
    virtual std::int32_t sound_of(std::int32_t /*handle*/) const { return -1; }
    virtual void stop(std::int32_t /*handle*/) {}
    virtual void stop_all() {}
    // The handle of the first channel that holds the sound (ended or not); -1 when none.
    virtual std::int32_t handle_of(std::int32_t /*sound*/) const { return -1; }
    // Frees every slot whose sound was stopped or has ended.
    virtual void prune() {}
    // Called with the handle of a sound whose channel a newer sound takes; empty for none.
    virtual void set_lost_handle_callback(std::function<void(std::int32_t)> /*callback*/) {}
};

// The game's music: numbered tracks played as modules, with a stack of interrupted ones.
class MusicTracks {
public:
    virtual ~MusicTracks() = default;
    // Stops what plays and plays the track (0 or an unknown number: silence); always unpaused.
    virtual void play(std::int32_t track) = 0;
    // Stops the module and keeps the track number.
    virtual void stop() = 0;
    // 0 for none.
    virtual std::int32_t current_track() const = 0;
    // Whether the music is still chosen by the game rather than by the player's music key.
    virtual bool automatic_choice() const = 0;
    virtual void set_automatic_choice(bool automatic) = 0;
};

// How a movie that a script starts is presented: 0 and 1 full-screen (0 greys the game's colours
// first, 1 starts at once), 2 over the game's picture with the music playing on.
enum class MovieKind : std::uint32_t { faded = 0, immediate = 1, overlay = 2 };

class Audio {
public:
    virtual ~Audio() = default;
    virtual SoundSources& sound_sources() = 0;
    // Null when the sound object has no effects player.
    virtual SoundManager* sound_manager() { return nullptr; }
    // Null when the sound object plays no music.
    virtual MusicTracks* music_tracks() { return nullptr; }
    // The master volumes (0 to 64) and the averaging filter of the mixer; nothing without one.
    virtual void set_effects_volume(std::int32_t /*volume*/) {}
    virtual void set_music_volume(std::int32_t /*volume*/) {}
    virtual void set_filter(bool /*on*/) {}
};

}  // namespace halvrost
