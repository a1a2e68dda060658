#pragma once
// Path finding: an NPC walks toward a goal item or point one walk animation at a time, trying a
// fan of directions in thought before each step and following an obstacle once it had to turn
// aside.

#include <cstdint>

#include "world/forward.h"
#include "world/kernel/process.h"
#include "world/world_position.h"

namespace halvrost {

class AnimDat;
class Kernel;

// Type 516. Ends with 1 when the NPC arrived, 0 when no way was found, the step budget ran out or
// the goal point lies under it at another height.
class PathfinderProcess : public Process {
public:
    static constexpr std::uint32_t arrived_result = 255;
    static constexpr std::uint32_t no_way = 16;

    PathfinderProcess(World& world, const AnimDat& anim, std::uint16_t npc);
    void run() override;
    void on_terminate() override;

    // The direction of the next step from `position` (0-15), arrived_result when the NPC has
    // arrived or no_way; `position` becomes the end of the chosen step.
    std::uint32_t next_direction(WorldPosition& position);

    World& world;
    const AnimDat& anim;
    std::uint16_t goal_item = 0;
    std::int32_t goal_x = 0, goal_y = 0, goal_z = 0;
    std::int32_t last_direction = 16;
    std::int32_t tried_direction = 0;
    std::uint8_t following = 0;
    std::uint8_t follow_side = 0;
    std::uint8_t solid_goal = 0;
    std::int32_t best_distance = 0;
    std::int32_t arrive_distance = 0;
    std::int32_t max_steps = 0;
    std::int32_t steps = 0;
    std::uint8_t arrived = 0;
    std::uint8_t face_goal = 0;
    std::uint8_t settle = 1;
    std::uint8_t side = 0;

private:
    // Stops the NPC when, in combat, it got a line of fire to its target from its new position.
    bool stop_for_line_of_fire(std::uint32_t toward_goal);
};

struct PathGoal {
    std::uint16_t item = 0;  // counts when not 0
    WorldPosition point{};   // counts when item is 0
};

// Starts a path finder for the item (ending a running one): its pid, 0 without an NPC record.
std::uint16_t start_pathfinder(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item,
                               const PathGoal& goal, std::int32_t max_steps, std::int32_t arrive_distance,
                               bool face_goal);

}  // namespace halvrost
