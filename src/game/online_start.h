#pragma once
// The program entry's online step: wiring the Game's online side from the launch options once the
// Game exists.

#include <filesystem>

#include "game/launch_options.h"
#include "update/online_model.h"

namespace halvrost {

class Game;

// Following online_plan: the port version, the forced online mode, the fetch (from the
// --online-from folder on this thread, else over HTTP on a thread of its own), then the clean-up of
// an earlier update and the update offer for `executable` (none when it is empty).
void start_online_side(Game& game, const LaunchOptions& options, const std::filesystem::path& executable,
                       OpenUrlHook open_url);

}  // namespace halvrost
