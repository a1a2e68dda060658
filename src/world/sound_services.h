#pragma once
// What the world asks of the game's sound object. The sound subsystem implements these; the world
// only holds a pointer, null when there is no sound, and then skips every sound call.

#include <cstdint>

namespace halvrost {

class World;

class SoundSources {
public:
    virtual ~SoundSources() = default;
    // Stops every sound of the item and frees its slots.
    virtual void stop_item(std::uint16_t item) = 0;
    // Pushes the volume of each looping item sound for the item's distance from the view.
    virtual void update_volumes(const World& world) = 0;
};

class Audio {
public:
    virtual ~Audio() = default;
    virtual SoundSources& sound_sources() = 0;
};

}  // namespace halvrost
