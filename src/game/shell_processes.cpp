// The shell's standing clock processes.
#include "game/shell_processes.h"

#include <utility>

#include "world/kernel/kernel.h"
#include "world/player/key_input.h"
#include "world/player/mouse_input.h"

namespace halvrost {

namespace {

// Every standing daemon of the shell runs at every modal level, so keys repeat and the clock goes
// on while a screen is open.
void stand(TimedProcess& process, std::uint32_t hz) {
    process.runs_under_modal = true;
    process.set_frequency(hz);
}

}  // namespace

KeyDaemon::KeyDaemon(KeyInput& keys) : keys_(&keys) { stand(*this, hz); }

void KeyDaemon::run_timed(std::uint32_t, std::uint32_t, std::uint32_t) { keys_->auto_repeat(kernel->tick()); }

MouseDaemon::MouseDaemon(MouseInput& mouse) : mouse_(&mouse) { stand(*this, hz); }

void MouseDaemon::run_timed(std::uint32_t, std::uint32_t, std::uint32_t) { mouse_->step(); }

GameClock::GameClock(std::function<void()> tick) : tick_(std::move(tick)) {
    type = process_type::game_clock;
    stand(*this, hz);
}

void GameClock::run_timed(std::uint32_t, std::uint32_t, std::uint32_t) {
    if (tick_) tick_();
}

}  // namespace halvrost
