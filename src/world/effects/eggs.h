#pragma once
// Egg hatchers: one process per trigger or teleport egg in view, watching the avatar (item 1)
// against the egg's range. Entering raises the egg's event 7 (a teleport egg teleports instead);
// leaving raises event 21. Range, destination and egg number are map bytes: every value is taken
// as it stands, with the unsigned 16-bit comparisons of the range rule.

#include <cstdint>

#include "world/kernel/process.h"

namespace halvrost {

class World;

namespace egg_event {
inline constexpr std::uint16_t entered = 7;
inline constexpr std::uint16_t left = 21;
}  // namespace egg_event

class EggHatcher : public Process {
public:
    EggHatcher(World& world, std::uint16_t egg, bool inside);

    void run() override;

    // The avatar's box lies within 32 x (range >> 4) in x, 32 x (range & 15) in y and 48 in height
    // of the egg, the range being the egg's NPC byte. False when either is missing.
    static bool avatar_in_range(const World& world, std::uint16_t egg);

    bool inside() const { return inside_ != 0; }

private:
    World& world_;
    std::uint8_t inside_ = 0;
};

// Starts the egg's hatcher and returns its pid. With `avatar_inside`, an avatar already in range of
// an egg that is no monster egg counts as inside, so the egg does not fire at once. So it does while
// a failed teleport puts the avatar back (TeleportGuard): the map it left is loaded anew, and the
// departure it stands in would send it off again on the next frame.
std::uint16_t start_egg_hatcher(Kernel& kernel, World& world, std::uint16_t egg, bool avatar_inside);

}  // namespace halvrost
