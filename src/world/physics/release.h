#pragma once
// Items that rested on or against an item that moved or went away: those on top may fall, the
// others get script event 9 through a one-shot ReleaseProcess.

#include <cstdint>

#include "world/forward.h"
#include "world/kernel/kernel.h"

namespace halvrost {

class ReleaseProcess : public Process {
public:
    ReleaseProcess(World& world, std::uint16_t item_id);
    void run() override;

    World& world;
};

void release_supported_items(Kernel& kernel, World& world, std::uint16_t item);

// Accepts every item, and (not being one of the simple forms) never offers the searched item itself.
inline constexpr std::uint8_t any_item_script[] = {0x01, '$'};

}  // namespace halvrost
