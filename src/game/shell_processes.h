#pragma once
// The shell's standing clock processes: KeyDaemon (key auto-repeat, 45 Hz), MouseDaemon (the mouse
// state's double-click step, 60 Hz) and GameClock (the scenery clock, 30 Hz, type 581). The kernel
// steps them only through its clock, at every modal level; their destructors touch nothing.

#include <cstdint>
#include <functional>

#include "world/kernel/process.h"
#include "world/kernel/process_types.h"

namespace halvrost {

class KeyInput;
class MouseInput;

namespace process_type {
inline constexpr std::uint16_t game_clock = 581;
}  // namespace process_type

// What the three have in common: no frame runs, a fixed rate, every modal level.
class ShellClockProcess : public TimedProcess {
public:
    void run() override {}
    bool runs_in_frames() const override { return false; }

protected:
    ShellClockProcess(std::uint32_t hz, std::uint16_t type_number);
};

// Steps an input state at a fixed rate: KeyDaemon runs KeyInput::auto_repeat with the kernel's
// frame count, MouseDaemon runs MouseInput::step.
template <typename Input, std::uint32_t Hz>
class InputDaemon : public ShellClockProcess {
public:
    static constexpr std::uint32_t hz = Hz;

    explicit InputDaemon(Input& input) : ShellClockProcess(Hz, process_type::none), input_(&input) {}
    void run_timed(std::uint32_t elapsed_us, std::uint32_t cap, std::uint32_t period) override;

private:
    Input* input_;
};

using KeyDaemon = InputDaemon<KeyInput, 45>;
using MouseDaemon = InputDaemon<MouseInput, 60>;

template <>
void KeyDaemon::run_timed(std::uint32_t elapsed_us, std::uint32_t cap, std::uint32_t period);
template <>
void MouseDaemon::run_timed(std::uint32_t elapsed_us, std::uint32_t cap, std::uint32_t period);

// Calls its function at each step.
class GameClock : public ShellClockProcess {
public:
    static constexpr std::uint32_t hz = 30;

    explicit GameClock(std::function<void()> tick);
    void run_timed(std::uint32_t elapsed_us, std::uint32_t cap, std::uint32_t period) override;

private:
    std::function<void()> tick_;
};

}  // namespace halvrost
