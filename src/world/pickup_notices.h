#pragma once
// The notices shown on the heads-up display when the avatar picks something up: eight entries in
// the World, identical kinds merged with a count, aged out by a standing process.

#include <array>
#include <cstdint>

#include "world/forward.h"
#include "world/kernel/process.h"
#include "world/world_records.h"

namespace halvrost {

using PickupNotices = std::array<PickupNotice, pickup_notice_count>;

// Seconds a notice stays after its last post.
inline constexpr std::int32_t pickup_notice_seconds = 4;

// Posts the notice of a picked-up item, or counts it into the entry of the same icon.
void post_pickup_notice(PickupNotices& notices, const World& world, std::uint16_t item);

// Ages the World's notices once a second (60 ticks), at every modal level.
class PickupListProcess : public Process {
public:
    explicit PickupListProcess(World& world);

    void run() override;
    void on_start() override;

private:
    World* world_;
    std::uint32_t last_tick_ = 0;
};

}  // namespace halvrost
