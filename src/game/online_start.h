#pragma once
// The program entry's online steps: wiring the Game's online side from the launch options once the
// Game exists, and starting the program again after its loop when an update was installed.

#include <filesystem>
#include <ostream>

#include "game/launch_options.h"
#include "update/online_model.h"

namespace halvrost {

class Game;

// Following online_plan: the port version, the forced online mode, the fetch (from the
// --online-from folder on this thread, else over HTTP on a thread of its own), then the clean-up of
// an earlier update and the update offer for `executable` (none when it is empty).
void start_online_side(Game& game, const LaunchOptions& options, const std::filesystem::path& executable,
                       OpenUrlHook open_url);

// Starts `executable` again with this run's arguments: 0 when it started; otherwise writes "the
// update is installed, but <executable> could not be started again: start it by hand\n" to `err`
// and gives 1.
int restart_after_update(const std::filesystem::path& executable, std::ostream& err);

}  // namespace halvrost
