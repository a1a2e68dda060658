#pragma once
// Small records that the World keeps for aiming, pickup notices and camera following.

#include <cstddef>
#include <cstdint>

namespace halvrost {

inline constexpr std::size_t aim_slot_count = 64;
inline constexpr std::size_t pickup_notice_count = 8;

// A screen marker: the aim point or the reticle sprite; shape 0 is a free slot.
struct AimSlot {
    std::uint16_t shape = 0;
    std::uint16_t frame = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t height = 0;
};

struct PickupNotice {
    const char* text = nullptr;  // the translated name; null marks a free entry
    std::uint8_t icon_set = 0;   // which heads-up icon strip the frame refers to
    std::uint16_t icon_frame = 0;
    std::uint16_t count = 0;  // a credits pile counts its amount, up to 65535
    std::int32_t age = 0;  // seconds left
};

struct TrailSample {
    std::int64_t time = 0;  // microseconds on the trail clock
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct FollowTarget {
    std::uint8_t valid = 0;
    std::int32_t x = 0, y = 0, z = 0;
};

}  // namespace halvrost
