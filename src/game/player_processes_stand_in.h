#pragma once
// Stand-ins for the player's controls until the world's own land: MovementControl, MouseControl,
// CombatControl, DumbTimer and AutoFirer with their process types, rates, levels and flags, and
// the three world operations the shell's hooks call. Each does nothing but exist; the real classes
// replace this file pair whole.

#include <cstdint>
#include <functional>
#include <utility>

#include "world/kernel/process.h"
#include "world/player/game_key_event.h"

namespace halvrost {

class AnimDat;
class Kernel;
class KeyInput;
class World;

// The record the player controls share; the shell owns it and replaces it at every reset.
class MovementControl {
public:
    MovementControl(Kernel& kernel, World& world, const AnimDat& anim, const KeyInput& keys)
        : kernel(&kernel), world(&world), anim(&anim), keys(&keys) {}

    // Whether the key was a movement key and is consumed.
    bool key_event(const GameKeyEvent&) { return false; }

    Kernel* kernel;
    World* world;
    const AnimDat* anim;
    const KeyInput* keys;
    bool directional_move = false;
};

// The player's weapon hand: a timed process at 60 Hz, type 583.
class CombatControl : public TimedProcess {
public:
    static constexpr std::uint32_t rate = 60;

    CombatControl(World& world, const AnimDat& anim, const KeyInput& keys, MovementControl& movement);

    void run() override {}
    bool runs_in_frames() const override { return false; }
    void run_timed(std::uint32_t, std::uint32_t, std::uint32_t) override {}
    void key_event(const GameKeyEvent&) {}
    // The world's stop-auto-fire hook: forgets a fire request in progress.
    void stop_firing() {}
};

// Fires a continuous weapon while the player holds fire: a timed process at 6 Hz, type 608.
class AutoFirer : public TimedProcess {
public:
    static constexpr std::uint32_t rate = 6;
    using FireFunction = std::function<void(std::uint16_t npc, std::int32_t x, std::int32_t y, std::int32_t z)>;

    AutoFirer(World& world, const AnimDat& anim, FireFunction fire);

    void run() override {}
    bool runs_in_frames() const override { return false; }
    void run_timed(std::uint32_t, std::uint32_t, std::uint32_t) override {}

private:
    FireFunction fire_;
};

// The reticle's periodic target check, run every kernel frame.
class DumbTimer : public Process {
public:
    DumbTimer(World&, const AnimDat&) { runs_under_modal = true; }
    void run() override {}
};

// Steering the controlled NPC with the mouse; not a process.
class MouseControl {
public:
    using KeySink = std::function<void(const GameKeyEvent&)>;
    using Pick = std::function<std::uint16_t(std::int32_t x, std::int32_t y)>;
    using ViewOrigin = std::function<std::pair<std::int32_t, std::int32_t>()>;
    struct Screen {
        Pick pick;
        ViewOrigin view_origin;
    };

    MouseControl(Kernel&, World&, const AnimDat&, const KeyInput&, KeySink key_sink, Screen screen)
        : key_sink_(std::move(key_sink)), screen_(std::move(screen)) {}

private:
    KeySink key_sink_;
    Screen screen_;
};

// Terminates the AutoFirer whose pid the world holds, with result 0, and clears that pid.
void stop_auto_fire(Kernel& kernel, World& world);
// The targeting reticle's refresh after its target was destroyed.
void update_reticle_target(Kernel& kernel, World& world, const AnimDat& anim);
// The reticle's target moved to x, y, z.
void aim_at_item(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item, std::int32_t x,
                 std::int32_t y, std::int32_t z);

}  // namespace halvrost
