// The shell's two notices on the Game: the autosave icon and the display-mode notice.
#include "game/game.h"
#include "game/shell_notices.h"
#include "gamedata/languages.h"
#include "world/world.h"

namespace halvrost {

namespace {
// Starting value of the display-notice countdown; the notice is drawn only while
// display_notice_left_ is nonzero.
constexpr std::uint32_t display_notice_time = 2'000'000;
}  // namespace

// Flips between 0 and 1 and restarts the countdown, so each toggle shows the name of the mode just
// chosen.
void Game::toggle_original_display() {
    original_display_ = original_display_ ? 0 : 1;
    display_notice_left_ = display_notice_time;
}

void Game::draw_autosave_icon(Surface8& layer) {
    if (autosave_icon_left_ == 0) return;
    // The icon's palette indices are built from the World's base palette on the first draw and
    // then kept for later draws.
    if (autosave_icon_.empty()) autosave_icon_ = autosave_icon_indices(autosave_icon_picture(), world_->base_palette);
    halvrost::draw_autosave_icon(layer, autosave_icon_);
}

void Game::draw_display_notice(Surface8& frame) {
    // The text names the mode now in force, e.g. "ORIGINAL DISPLAY" when original_display_ is 1.
    if (display_notice_left_ == 0 || !world_) return;
    const char* text = original_display_ ? "ORIGINAL DISPLAY" : "ENHANCED DISPLAY";
    halvrost::draw_display_notice(frame, fonts_, translate(text), world_->palette);
}

}  // namespace halvrost
