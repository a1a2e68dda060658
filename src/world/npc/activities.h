#pragma once
// The peaceful activities of NPCs: standing, loitering, walking, guarding and surrendering, each a
// process that watches for the controlled actor and switches the NPC when it reacts, and the alarm
// that the player's aggression raises among the NPCs on screen.

#include <cstdint>

#include "world/kernel/process.h"

namespace halvrost {

class AnimDat;
class Kernel;
class World;

// Activity numbers with a meaning of their own.
namespace activity {
inline constexpr std::uint16_t loiter = 2;
inline constexpr std::uint16_t walk = 3;
inline constexpr std::uint16_t idle_a = 4;  // no process
inline constexpr std::uint16_t attack = 5;
inline constexpr std::uint16_t idle_b = 6;  // no process
inline constexpr std::uint16_t surrender = 7;
inline constexpr std::uint16_t guard = 8;
inline constexpr std::uint16_t stand_and_fire = 9;
inline constexpr std::uint16_t cautious_attack = 10;
inline constexpr std::uint16_t cautious_stand_and_fire = 11;
inline constexpr std::uint16_t ambush = 12;
inline constexpr std::uint16_t reaction_first = 112;  // 112 to 114: the record's reactions
inline constexpr std::uint16_t reaction_notice = 113;
inline constexpr std::uint16_t reaction_alarm = 114;
}  // namespace activity

// Whether the activity is one of combat (5, 9, 10, 11, 12).
bool is_combat_activity(std::uint16_t a);

// Adds the process of a peaceful activity for the item: its pid, 0 for activities 4 and 6 (and
// when the kernel is full). Unknown numbers stand.
std::uint16_t create_activity(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item,
                              std::uint16_t a);

// The watch of the peaceful activities: switches an NPC on screen that sees the controlled actor to
// its second reaction (code 113); true when it did.
bool npc_notice_check(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item);

// Plays one of the alert actions (31 or 30) and then stands, when the actor has no animation.
void start_idle_fidget(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item);

// The alarm: every NPC on screen other than the controlled one turns against the controlled actor.
void alert_npcs_in_view(Kernel& kernel, World& world, const AnimDat& anim);

// The base of the activity processes: the stand pose at the start, and the watch on timed steps.
class ActivityProcess : public TimedProcess {
public:
    ActivityProcess(World& world, const AnimDat& anim, std::uint16_t npc, std::uint16_t process_type);
    void on_start() override;
    bool runs_in_frames() const override { return true; }
    void run_timed(std::uint32_t elapsed_us, std::uint32_t cap, std::uint32_t period) override;

    World& world;
    const AnimDat& anim;
};

// Type 600.
class StandProcess : public ActivityProcess {
public:
    StandProcess(World& world, const AnimDat& anim, std::uint16_t npc);
    void run() override;
};

// Type 599: walks to points within 160 units of where it started, at times fidgeting.
class LoiterProcess : public ActivityProcess {
public:
    LoiterProcess(World& world, const AnimDat& anim, std::uint16_t npc);
    void run() override;

    std::int32_t loiter_x = 0, loiter_y = 0, loiter_z = 0;
};

// Type 597: walks ahead; turns back at the first obstacle, fights (or surrenders) at the second.
class WalkProcess : public ActivityProcess {
public:
    WalkProcess(World& world, const AnimDat& anim, std::uint16_t npc);
    void run() override;

    std::int32_t failures = 0;
};

// Type 606: fights once it sees the controlled actor.
class GuardProcess : public ActivityProcess {
public:
    GuardProcess(World& world, const AnimDat& anim, std::uint16_t npc);
    void run() override;
};

// Type 607: hands up, facing the controlled actor, and pleads once.
class SurrenderProcess : public ActivityProcess {
public:
    SurrenderProcess(World& world, const AnimDat& anim, std::uint16_t npc);
    void run() override;
    void on_start() override;
    void on_terminate() override;

    std::uint8_t spoke = 0;
};

}  // namespace halvrost
