// The loop's entries that the Game already offers.
#include "game/game_loop_target.h"

#include "game/game.h"

namespace halvrost {

bool GameLoopTarget::in_play() { return !game_.screen_up(); }

void GameLoopTarget::key_event(const KeyStroke& stroke) {
    game_.key_event(stroke.scan, stroke.ext != 0, stroke.down != 0, stroke.mods, stroke.ascii);
}

LayerPoint GameLoopTarget::pointer() { return {game_.mouse_pointer().x(), game_.mouse_pointer().y()}; }

LayerPoint GameLoopTarget::layer_origin() {
    const auto [x, y] = game_.layer_position();
    return {x, y};
}

void GameLoopTarget::toggle_original_display() { game_.toggle_original_display(); }

}  // namespace halvrost
