// Stand-in for the self-updater's restart request, which the Game's online side sets after an
// installed update; the code that builds it deletes this file.
#include "game/game_loop_target.h"

namespace halvrost {

bool GameLoopTarget::restart_requested() { return false; }

}  // namespace halvrost
