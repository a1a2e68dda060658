// The one modal screen of the Game: opening, closing and the test whether a screen is up.
#include "game/game.h"
#include "world/kernel/kernel.h"
#include "world/kernel/modal_process.h"

namespace halvrost {

void Game::show_modal(std::unique_ptr<ModalGump> screen, ScreenClosed on_close) {
    // A screen already open goes without its on-close function.
    if (Process* previous = kernel_->get_process(modal_pid_)) previous->terminate(0);
    kernel_->lower_modal_level();
    auto process = std::make_unique<ModalProcess>();
    Process& standing = *process;
    modal_pid_ = kernel_->add_process(std::move(process));
    if (modal_pid_ != 0) kernel_->raise_modal_level(standing);
    modal_ = std::move(screen);
    on_close_ = std::move(on_close);
    kernel_->stop = true;
}

void Game::close_modal() {
    if (!modal_) return;
    if (Process* process = kernel_->get_process(modal_pid_)) process->terminate(0);
    modal_pid_ = 0;
    kernel_->lower_modal_level();
    // The screen stays alive while its on-close function reads it.
    const std::unique_ptr<ModalGump> screen = std::move(modal_);
    const ScreenClosed on_close = std::move(on_close_);
    on_close_ = nullptr;
    if (on_close) on_close(*screen);
}

bool Game::menu_or_screen_open() const { return modal_ != nullptr; }

bool Game::screen_up() const { return menu_or_screen_open() || movie_playing_ != 0; }

}  // namespace halvrost
