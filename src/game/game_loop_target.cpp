// The loop's entries, over the Game's own.
#include "game/game_loop_target.h"

#include "game/game.h"

namespace halvrost {

// In play means no screen is up over the world, the same test the keypad and terminal intrinsics
// make before they open one.
bool GameLoopTarget::in_play() { return !game_.screen_up(); }

bool GameLoopTarget::wants_key_capture() { return game_.wants_key_capture(); }

void GameLoopTarget::key_capture(std::uint16_t code) { game_.key_capture(code); }

void GameLoopTarget::key_event(const KeyStroke& stroke) {
    // The stroke's ext and down fields are tested against zero, so any nonzero value counts as
    // extended or pressed; scan, mods and ascii pass on unchanged.
    game_.key_event(stroke.scan, stroke.ext != 0, stroke.down != 0, stroke.mods, stroke.ascii);
}

void GameLoopTarget::mouse_move(std::int32_t x, std::int32_t y) { game_.mouse_move(x, y); }

void GameLoopTarget::mouse_button(std::int32_t button, bool down, std::int32_t x, std::int32_t y) {
    game_.mouse_button(button, down, x, y);
}

LayerPoint GameLoopTarget::pointer() { return {game_.mouse_pointer().x(), game_.mouse_pointer().y()}; }

LayerPoint GameLoopTarget::layer_origin() {
    // layer_position's pair is unpacked by a structured binding and rebuilt as a LayerPoint.
    const auto [x, y] = game_.layer_position();
    return {x, y};
}

void GameLoopTarget::toggle_original_display() { game_.toggle_original_display(); }

// Kept in the settings file, so the next run starts the same way.
void GameLoopTarget::set_fullscreen(bool on) { game_.set_fullscreen(on); }

bool GameLoopTarget::wants_pad_capture() { return game_.wants_pad_capture(); }

void GameLoopTarget::pad_code(int input) { game_.pad_code(input); }

bool GameLoopTarget::wants_aim() { return game_.wants_aim(); }

// The loop asks wants_quit, and the Game answers through quit_requested.
bool GameLoopTarget::wants_quit() { return game_.quit_requested(); }

}  // namespace halvrost
