// Stand-ins for the Game operations that later parts of the shell build (the procedural mode).
// Each does the least that keeps the world running; the code that builds an operation deletes its
// entry here.
#include "game/game.h"

namespace halvrost {

// No procedural mode yet: the run fails and the tick falls back to the menu.
bool Game::run_vastmark(std::int32_t) { return false; }

// The procedural data files are never switched in yet.
void Game::leave_procedural_data() {}

}  // namespace halvrost
