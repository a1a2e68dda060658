#pragma once
// Starting an actor animation: the weapon form of the action, the queue behind the actor's other
// animations, the controlled actor's evasion window, the weapon pose and the crouch.

#include <cstdint>

namespace halvrost {

class AnimDat;
class Kernel;
class World;

struct ActorAnimRequest {
    std::uint16_t item = 0;
    std::uint16_t action = 0;
    std::int32_t direction = 0;  // 0-15, or a code of direction_code
    // 0 starts only when the actor has no animation; n starts when it has at most n.
    std::uint32_t queue_cap = 0;
    std::uint8_t flags = 0;  // bit 0: kill the actor's animations first
};

namespace anim_start_flag {
inline constexpr std::uint8_t kill_running = 0x01;
}  // namespace anim_start_flag

// The pid of the new ActorAnimProcess, or 0 when nothing started: the item is missing or removed,
// the actor is dead or frozen, its shape lacks the action, or the queue is over its cap.
std::uint16_t start_actor_anim(Kernel& kernel, World& world, const AnimDat& anim, const ActorAnimRequest& request);

}  // namespace halvrost
