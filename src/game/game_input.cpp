// Input that reaches the Game without a window: key strokes in PC scan codes and view scrolling.
#include "game/game.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace halvrost {

void Game::key_event(std::uint8_t scan, bool extended, bool down, std::uint16_t modifiers, std::uint8_t character) {
    key_input_.key(scan, extended ? 1 : 0, down, modifiers, character, kernel_->tick());
}

void Game::scroll(std::int32_t dx, std::int32_t dy) { world_->scroll_view(dx, dy); }

}  // namespace halvrost
