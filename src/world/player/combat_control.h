#pragma once
// CombatControl (type 583, 60 Hz): the player's weapon hand. It receives every key event of the
// player first, lets the movement control take the movement keys, and handles the fire keys (Space
// and keypad 0) with reloading, the empty click, bursts and the cool-down, the stance key and the
// keypad shortcuts for weapons and items. Timed steps only: kernel frames never run it.

#include <cstdint>

#include "world/forward.h"
#include "world/kernel/process.h"
#include "world/player/game_key_event.h"

namespace halvrost {

class AnimDat;
class KeyInput;
class MovementControl;

class CombatControl : public TimedProcess {
public:
    static constexpr std::uint32_t rate = 60;
    // Kernel frames that a reload and an empty click block fire.
    static constexpr std::uint32_t reload_frames = 15;
    static constexpr std::uint32_t empty_click_frames = 20;
    // Kernel frames between two alarms that firing raises.
    static constexpr std::uint32_t alarm_interval = 240;

    // `movement` is the Game's control context; all four are kept by reference.
    CombatControl(World& world, const AnimDat& anim, const KeyInput& keys, MovementControl& movement);

    bool runs_in_frames() const override { return false; }
    void run() override {}
    // Ends a cool-down that is due, then continues a burst.
    void run_timed(std::uint32_t elapsed_us, std::uint32_t cap, std::uint32_t period) override;

    // A key event of the player (releases too). Nothing before the process is in a kernel.
    void key_event(const GameKeyEvent& event);
    // A fire request: arms the trigger, and fires when it was armed (a tap fires on its release, a
    // held key from its first repeat), reloads or clicks empty. True when a shot started.
    bool fire(bool wanted);
    // The world's stop-auto-fire hook: forgets the trigger, the cool-down and the burst and ends
    // the AutoFirer.
    void stop_firing();

    bool fire_ready() const { return fire_ready_; }
    bool firing() const { return firing_; }
    std::uint16_t burst_left() const { return burst_left_; }

private:
    bool may_fire_now() const;
    // Steps of fire(): each returns whether a shot started.
    bool reload_or_click(std::uint16_t npc, std::uint16_t weapon);
    bool pump(std::uint16_t npc, std::uint16_t weapon);
    bool shoot(std::uint16_t npc, std::uint16_t weapon);
    void start_cooldown(std::uint32_t frames);
    void play_at_npc(std::int32_t sound, std::uint16_t npc) const;
    std::uint16_t start(std::uint16_t npc, std::uint16_t act, std::uint8_t flags = 0) const;
    void shortcut_key(const GameKeyEvent& event, std::uint16_t npc);
    void fire_key(const GameKeyEvent& event, std::uint16_t npc);

    World& world_;
    const AnimDat& anim_;
    const KeyInput& keys_;
    MovementControl& movement_;

    bool fire_ready_ = false;
    bool firing_ = false;
    bool in_timed_ = false;
    std::uint16_t burst_left_ = 0;
    bool fired_since_press_ = false;
    bool pump_done_ = false;
    bool auto_burst_ = false;
    std::uint32_t cooldown_until_ = 0;
    bool alarm_raised_ = false;
    std::uint32_t alarm_time_ = 0;
    bool cooling_ = false;
};

}  // namespace halvrost
