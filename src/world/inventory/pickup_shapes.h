#pragma once
// The player's inventory: the slot ranges of NPC record 1 by shape family, the shapes that pickups
// treat specially, and the stack caps.

#include <cstdint>

namespace halvrost {

// Shapes with pickup rules of their own.
namespace pickup_shape {
inline constexpr std::uint16_t keycard = 273;          // quality & 0x1F names the keycard bit
inline constexpr std::uint16_t chemical_battery = 930;  // energy upgrade to level 1
inline constexpr std::uint16_t fusion_battery = 931;    // energy upgrade to level 3
inline constexpr std::uint16_t fission_battery = 932;   // energy upgrade to level 2
inline constexpr std::uint16_t data_link = 1236;        // taken without a notice
inline constexpr std::uint16_t credits = 1261;          // quality is the amount
inline constexpr std::uint16_t first_shield = 1326;     // shield upgrades 1326 to 1328: level shape - 1325
inline constexpr std::uint16_t last_shield = 1328;
inline constexpr std::uint16_t spider_bomb = 1376;      // stacks to the large cap
}  // namespace pickup_shape

inline bool is_shield_upgrade(std::uint16_t shape) {
    return shape >= pickup_shape::first_shield && shape <= pickup_shape::last_shield;
}
inline bool is_energy_upgrade(std::uint16_t shape) {
    return shape >= pickup_shape::chemical_battery && shape <= pickup_shape::fission_battery;
}

// A run of inventory slots: first .. first + count - 1.
struct SlotRange {
    std::uint16_t first = 0;
    std::uint16_t count = 0;
};

namespace player_slots {
inline constexpr SlotRange weapons{1, 5};
inline constexpr SlotRange ammunition{6, 5};
inline constexpr SlotRange items{11, 15};  // families 12 and 13, and credits
}  // namespace player_slots

// Slots an item can be put in; slot 0 is never filled by a pickup or a spawn.
inline constexpr std::uint16_t first_usable_slot = 1;
inline constexpr std::uint16_t last_usable_slot = 29;

namespace stack_cap {
inline constexpr std::uint16_t large = 20;  // ammunition and spider bombs
inline constexpr std::uint16_t small = 10;  // every other family-12 and 13 item
inline constexpr std::uint16_t credits_take_limit = 60000;  // a take test allows credits below this
inline constexpr std::uint16_t credits = 65535;             // a purse's largest amount: picked credits stop there
}  // namespace stack_cap

}  // namespace halvrost
