#pragma once
// The records the world hands to the visual effects when something is struck or wounded.

#include <cstdint>

namespace halvrost {

struct ItemHit {
    std::uint16_t item = 0;  // never an NPC
    std::int32_t weapon = 0;  // shot kind
    std::uint8_t blast = 0;   // 1 for a blast, 0 for a projectile
    std::int32_t from_x = 0, from_y = 0, from_z = 0;  // projectile start or blast centre
    std::int32_t hit_x = 0, hit_y = 0, hit_z = 0;
};

struct Wound {
    std::uint16_t item = 0;  // the NPC wounded
    std::int32_t weapon = 0;  // shot kind
    std::int32_t from_x = 0, from_y = 0, from_z = 0;
    std::int32_t lost = 0;  // hit points before minus after
    std::uint8_t fatal = 0;
    std::uint8_t bleeds = 0;
};

// An NPC's state taken before a blast deals its damage, to report a Wound afterwards.
struct WoundProbe {
    std::uint16_t item = 0;  // 0: nothing to report
    std::int32_t hit_points = 0;  // before the damage
    std::uint8_t bleeds = 0;
};

}  // namespace halvrost
