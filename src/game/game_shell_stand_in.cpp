// Stand-ins for the Game operations that later parts of the shell build (movies, the title menu,
// the procedural mode). Each does the least that keeps the
// world running; the code that builds an operation deletes its entry here.
#include "game/game.h"
#include "usecode/uc_process.h"

namespace halvrost {

// No movie plays yet: the shop goes on without its clips.
void Game::play_shop_clip(const std::string&) {}

// No movie plays yet: the script goes on at once.
std::uint32_t Game::start_movie_from_script(UCProcess&) {
    movie_wait_token_ = 0;
    return 0;
}

void Game::update_movie(std::uint32_t) { movie_playing_ = 0; }

// No procedural mode yet: the run fails and the tick falls back to the menu.
bool Game::run_vastmark(std::int32_t) { return false; }

// No title menu yet: the game stays as it is.
void Game::open_menu(bool) {}

// The procedural data files are never switched in yet.
void Game::leave_procedural_data() {}

}  // namespace halvrost
