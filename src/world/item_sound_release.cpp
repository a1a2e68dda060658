#include "world/item_sound_release.h"

#include "world/world.h"

namespace halvrost {

// Loops first: a forgotten slot no longer names the item, and its loop could never be stopped.
void release_item_sounds(World& world, std::uint16_t item) {
    if (!world.audio) return;
    SoundSources& sounds = world.audio->sound_sources();
    sounds.stop_looping(item);
    if (is_npc_id(item)) sounds.forget_item(item);
}

}  // namespace halvrost
