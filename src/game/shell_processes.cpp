// The shell's standing clock processes.
#include "game/shell_processes.h"

#include <utility>

#include "world/kernel/kernel.h"
#include "world/player/key_input.h"
#include "world/player/mouse_input.h"

namespace halvrost {

// Keys repeat and the clock goes on while a screen is open.
ShellClockProcess::ShellClockProcess(std::uint32_t hz, std::uint16_t type_number) {
    type = type_number;
    runs_under_modal = true;
    set_frequency(hz);
}

template <>
void KeyDaemon::run_timed(std::uint32_t, std::uint32_t, std::uint32_t) {
    input_->auto_repeat(kernel->tick());
}

template <>
void MouseDaemon::run_timed(std::uint32_t, std::uint32_t, std::uint32_t) {
    input_->step();
}

GameClock::GameClock(std::function<void()> tick)
    : ShellClockProcess(hz, process_type::game_clock), tick_(std::move(tick)) {}

void GameClock::run_timed(std::uint32_t, std::uint32_t, std::uint32_t) {
    if (tick_) tick_();
}

}  // namespace halvrost
