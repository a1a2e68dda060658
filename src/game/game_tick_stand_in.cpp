// Stand-ins for the new game, the game tick, saving and target cycling, which the shell's tick
// and saved games build. Each does the least that keeps a run going; the code that builds an
// operation deletes its entry here.
#include <stdexcept>

#include "game/game.h"
#include "world/kernel/kernel.h"

namespace halvrost {

void Game::new_game(int) { reset_world(); }

void Game::tick(std::uint32_t dt) {
    kernel_->advance_clock(dt);
    kernel_->run_frame();
    kernel_->delete_terminated();
    audio_step(dt);
}

void Game::save(int) { throw std::runtime_error("saving games is not available yet"); }

void Game::set_save_folder(std::filesystem::path folder) { save_folder_ = std::move(folder); }

void Game::set_slot_name(int, std::string) {}

// Nothing is loaded: the run shows the World as the last reset left it.
void Game::load_slot(int) {}

void Game::load_file(std::filesystem::path) {}

std::uint16_t Game::cycled_target() const { return 0; }

}  // namespace halvrost
