#pragma once
// Stand-in for the sounds of items until they are built: every item sound plays nothing.

#include "world/sound_services.h"

namespace halvrost {

class SilentSoundSources final : public SoundSources {
public:
    void stop_item(std::uint16_t /*item*/) override {}
    void update_volumes(const World& /*world*/) override {}
};

}  // namespace halvrost
