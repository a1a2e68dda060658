// Stand-ins for the Game's input entries that the key and mouse handling of the shell builds, and
// for the self-updater's restart request. Each does the least that keeps an interactive run
// playable; the code that builds an entry deletes it here.
#include "game/game.h"
#include "game/game_loop_target.h"

namespace halvrost {

bool GameLoopTarget::wants_key_capture() { return false; }

void GameLoopTarget::key_capture(std::uint16_t) {}

void GameLoopTarget::mouse_move(std::int32_t, std::int32_t) {}

void GameLoopTarget::mouse_button(std::int32_t, bool, std::int32_t, std::int32_t) {}

void GameLoopTarget::set_fullscreen(bool on) { game_.settings().fullscreen = on; }

bool GameLoopTarget::wants_pad_capture() { return false; }

void GameLoopTarget::pad_code(int) {}

bool GameLoopTarget::wants_aim() { return false; }

bool GameLoopTarget::wants_quit() { return false; }

bool GameLoopTarget::restart_requested() { return false; }

}  // namespace halvrost
