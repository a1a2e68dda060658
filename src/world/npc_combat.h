#pragma once
// NPC combat: switching an NPC's activity, leaving and restoring it, provoking an NPC, handing
// control to another NPC, turning an actor by stance animations, the fire action and line-of-fire
// test, and the process of an NPC that fights.

#include <cstdint>
#include <optional>

#include "world/forward.h"
#include "world/kernel/process.h"
#include "world/world_position.h"

namespace halvrost {

class AnimDat;
class Kernel;

// Switches the NPC's activity (5, 9 to 12 combat; 112 to 114 its reactions, replaced once).
// Nothing for a missing record, a dead, surrendered or controlled NPC, or an NPC in combat unless
// the activity is 12.
void set_npc_activity(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item,
                      std::uint16_t activity);

// The NPC leaves combat: the in-combat bit is cleared and, in the fast area for NPCs other than the
// controlled one, a ready weapon is lowered and its attack processes end.
void clear_npc_combat(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item);

// Restarts the NPC's current activity from a standing pose.
void restore_npc_activity(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item);

// Makes the NPC fight the target (nothing for item 1 or the controlled NPC).
void provoke_npc(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item, std::uint16_t target);

// Hands the player's control to the item (0: to none).
void set_controlled_npc(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item);

// Turns the actor toward `direction` by a chain of stance animations, the shorter way round;
// `allow_adjacent` also turns by one step, `force_standing` uses the standing stance in combat.
// The last pid, 0 when nothing started.
std::uint16_t start_stance_anim(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item,
                                std::uint32_t direction, bool allow_adjacent, bool force_standing);

// 16 when the action of the item's shape has 16 directions, else 8.
std::uint32_t stance_direction_count(const World& world, const AnimDat& anim, std::uint16_t item,
                                     std::uint16_t action);

// The action with which the actor fires: crouched 42 (43 with a large weapon), the avatar standing
// with a large weapon 13, else 8.
std::uint16_t npc_fire_action(const World& world, std::uint16_t item);

// The first fire point of the NPC's fire action in the direction, in world units from its position.
std::optional<WorldPosition> npc_muzzle_offset(const World& world, const AnimDat& anim, std::uint16_t item,
                                               std::uint32_t direction);

// Whether a shot from the shooter's fire points in the direction reaches the target: the range in
// steps of 16 units, 0 for no line. Shooters that are no NPC fire from `offset`. `tested` is false
// when the shooter has no fire points to test.
std::int32_t npc_line_of_fire(const World& world, const AnimDat& anim, std::uint16_t shooter, std::uint16_t target,
                              std::int32_t direction, WorldPosition offset, bool& tested);

// Type 601: an NPC fighting the controlled actor. It never ends by itself: it sleeps, waits for its
// animations or for its path finders, and every step looks its item up again.
class AttackProcess : public Process {
public:
    AttackProcess(World& world, const AnimDat& anim, std::uint16_t npc);
    void run() override;
    // An ambush: no fire until now + 60 n + 480.
    void hold_fire(std::uint32_t now, std::uint32_t n);

    World& world;
    const AnimDat& anim;
    std::uint32_t fire_start = 0;
    std::uint32_t los_tick = 0;
    std::uint32_t hold_until = 0;
    std::uint32_t voice_tick = 0;
    std::uint32_t fire_base = 0;
    std::uint32_t last_fire = 0;
    std::uint16_t fire_interval = 0;
    std::uint16_t fire_delay = 0;
    std::int32_t burst_left = 0;
    std::uint16_t burst_pid = 0;
    std::int16_t voice = -1;
    std::uint8_t stationary = 0;
    std::uint8_t cautious = 0;
    std::uint8_t los_ok = 0;
    std::uint8_t sighted = 0;
    std::uint8_t holding = 0;
    std::uint8_t spotted = 0;
    std::uint8_t searching = 0;

private:
    void fight(std::uint32_t now, std::uint16_t target);
    // Facing the target: waits, tests the line, speaks, raises the weapon or fires.
    void shoot(std::uint32_t now, std::uint16_t target, std::uint32_t w, bool npc_in_view);
    // Not facing the target: turns toward it, raises the weapon, or chases.
    void turn(std::uint32_t now, std::uint16_t target, std::uint32_t w);
    // In an ambush: fidgets with the weapon, fires when facing the target, or looks around.
    void run_hold(std::uint32_t now, std::uint16_t target, std::uint32_t facing, std::uint32_t n);
    // Starts the first fire animation of a burst of `burst` shots.
    void fire(std::uint32_t now, std::int32_t burst);
    // Waits for a fire animation and counts its shot; the last one ends the burst.
    void follow_shot(std::uint16_t pid);
    void continue_burst(std::uint32_t now);
    // The shots of the next burst: the weapon's burst (1 while holding fire when it is below 3), four
    // times as long with the burst flag set when drawn.
    std::int32_t draw_burst(bool holding_fire);
    bool voice_busy();
    // Speaks from the attacker's voice tables when due; true when the run ends for it.
    bool speak(std::uint32_t now);
    void chase();
    void search(const Item& npc);
    bool fire_window_open(std::uint32_t now);
    // The direction toward the target in n directions, always as a 16-step code.
    std::uint32_t direction_to_target(std::uint16_t target, std::uint32_t n) const;
};

}  // namespace halvrost
