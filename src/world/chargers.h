#pragma once
// Chargers fill a 16-bit stat of the avatar's NPC record step by step, one step a kernel frame,
// while a looping sound plays and the player is held busy.

#include <cstddef>
#include <cstdint>

#include "world/kernel/process.h"

namespace halvrost {

class Kernel;
class World;

class Charger : public Process {
public:
    // `stat` is the byte offset of the value in the NPC record.
    Charger(World& world, std::int32_t capacity, std::int32_t step, std::int32_t loop_sound, std::int32_t tick_sound,
            std::size_t stat);

    void run() override;
    void on_terminate() override;

private:
    World* world_;
    std::int32_t capacity_;
    std::int32_t step_;
    std::int32_t loop_sound_;
    std::int32_t tick_sound_;
    std::size_t stat_;
};

// The energy charger, up to the avatar's charge capacity.
std::uint16_t start_charger(Kernel& kernel, World& world);
// The healing charger, up to 150 hit points.
std::uint16_t start_charger_fixed(Kernel& kernel, World& world);

}  // namespace halvrost
