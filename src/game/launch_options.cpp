/*
 * Picks the content shown first from the parsed options.
 */
#include "game/launch_options.h"

namespace halvrost {

FirstContent first_content(const LaunchOptions& options) {
    // A picture or movie asked for alone still skips the title menu and falls through to the save
    // slot.
    if (!options.new_game && !options.load_requested && options.png_file.empty() && options.movie_file.empty()) {
        return FirstContent::title_menu;
    }
    if (options.new_game) return FirstContent::new_game;
    if (!options.load_file.empty()) return FirstContent::load_file;
    return FirstContent::load_slot;
}

}  // namespace halvrost
