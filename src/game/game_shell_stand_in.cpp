// Stand-ins for the Game operations that later parts of the shell build (the key handler, the
// autosave, movies). Each does the least that keeps the world running; the code that
// builds an operation deletes its entry here.
#include "game/game.h"
#include "usecode/uc_process.h"

namespace halvrost {

void Game::autosave() {}

void Game::handle_key(const GameKeyEvent&) {}

// No movie plays yet: the shop goes on without its clips.
void Game::play_shop_clip(const std::string&) {}

// No movie plays yet: the script goes on at once.
std::uint32_t Game::start_movie_from_script(UCProcess&) {
    movie_wait_token_ = 0;
    return 0;
}

}  // namespace halvrost
