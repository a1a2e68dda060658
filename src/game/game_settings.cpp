// What follows a change of the settings by the menus or the shell's keys.
#include <iostream>

#include "game/game.h"
#include "platform/file_error.h"
#include "world/world.h"

namespace halvrost {

void Game::settings_changed() {
    if (world_) world_->frameskip = settings_.frameskip;
    if (settings_path_.empty()) return;
    try {
        settings_.save(settings_path_);
    } catch (const FileError& error) {
        // The game goes on with the settings in memory.
        std::cerr << error.what() << '\n';
    }
}

}  // namespace halvrost
