#pragma once
// The shell's standing clock processes: KeyDaemon (key auto-repeat, 45 Hz), MouseDaemon (the mouse
// state's double-click step, 60 Hz) and GameClock (the scenery clock, 30 Hz, type 581). The kernel
// steps them only through its clock, at every modal level; their destructors touch nothing.

#include <cstdint>
#include <functional>

#include "world/kernel/process.h"

namespace halvrost {

class KeyInput;
class MouseInput;

namespace process_type {
inline constexpr std::uint16_t game_clock = 581;
}  // namespace process_type

// Runs KeyInput::auto_repeat with the kernel's frame count.
class KeyDaemon : public TimedProcess {
public:
    static constexpr std::uint32_t hz = 45;

    explicit KeyDaemon(KeyInput& keys);

    void run() override {}
    bool runs_in_frames() const override { return false; }
    void run_timed(std::uint32_t elapsed_us, std::uint32_t cap, std::uint32_t period) override;

private:
    KeyInput* keys_;
};

// Runs MouseInput::step.
class MouseDaemon : public TimedProcess {
public:
    static constexpr std::uint32_t hz = 60;

    explicit MouseDaemon(MouseInput& mouse);

    void run() override {}
    bool runs_in_frames() const override { return false; }
    void run_timed(std::uint32_t elapsed_us, std::uint32_t cap, std::uint32_t period) override;

private:
    MouseInput* mouse_;
};

// Calls its function at each step.
class GameClock : public TimedProcess {
public:
    static constexpr std::uint32_t hz = 30;

    explicit GameClock(std::function<void()> tick);

    void run() override {}
    bool runs_in_frames() const override { return false; }
    void run_timed(std::uint32_t elapsed_us, std::uint32_t cap, std::uint32_t period) override;

private:
    std::function<void()> tick_;
};

}  // namespace halvrost
