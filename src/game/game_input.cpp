// Input that reaches the Game without a window: key strokes in PC scan codes, view scrolling and
// the sound step that stands in for an audio device.
#include "game/game.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace halvrost {

void Game::key_event(std::uint8_t scan, bool extended, bool down, std::uint16_t modifiers, std::uint8_t character) {
    key_input_.key(scan, extended ? 1 : 0, down, modifiers, character, kernel_->tick());
}

void Game::scroll(std::int32_t dx, std::int32_t dy) { world_->scroll_view(dx, dy); }

void Game::audio_step(std::uint32_t dt) {
    step_sound_without_device(audio_ ? &audio_->mixer() : nullptr, audio_open_ != 0, device_free_sound_, dt);
}

}  // namespace halvrost
