// The one modal screen and the one message box of the Game, each standing in the kernel as a
// ModalProcess on a modal level of its own, so that the world stands still while it is open.
#include <algorithm>
#include <cassert>
#include <utility>

#include "game/game.h"
#include "game/modal_level.h"
#include "game/pointer_shapes.h"
#include "ui/shape_dialog.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace halvrost {

namespace {

// The layer the screens are laid out on.
constexpr std::int32_t layer_width = 640;
constexpr std::int32_t layer_height = 480;

}  // namespace

void Game::show_modal(std::unique_ptr<ModalGump> screen, ScreenClosed on_close) {
    // A screen already open goes without its on-close function.
    if (modal_) close_modal_level(*kernel_, modal_pid_);
    modal_pid_ = open_modal_level(*kernel_, true);
    modal_ = std::move(screen);
    on_close_ = std::move(on_close);
}

void Game::close_modal() {
    if (!modal_) return;
    close_modal_level(*kernel_, modal_pid_);
    modal_pid_ = 0;
    // The slots are empty before the on-close function runs, so it may open the next screen; the
    // screen stays alive while the function reads it.
    const std::unique_ptr<ModalGump> screen = std::move(modal_);
    const ScreenClosed on_close = std::move(on_close_);
    on_close_ = nullptr;
    if (on_close) on_close(*screen);
}

void Game::after_modal_event() {
    if (!modal_) return;
    if (modal_->finished()) {
        close_modal();
    } else if (const std::uint8_t* palette = modal_->palette()) {
        std::copy_n(palette, world_->palette.size(), world_->palette.begin());
    }
}

void Game::screen_opened() {
    if (audio_) audio_->sound_manager()->stop_all();
    screen_open_ = 1;
    world_->status_bar_shown = 0;
    update_pointer_area();
    mouse_pointer_.visible = true;
    mouse_pointer_.set_shape(pointer::play);
}

void Game::screen_closed() {
    screen_open_ = 0;
    world_->status_bar_shown = 1;
    update_pointer_area();
    mouse_pointer_.pop_shape();
    mouse_pointer_.visible = false;
    key_input_.clear();
    world_->cheats.hack_mover = 0;
    world_->script_flag = 0;
}

void Game::ask(std::uint16_t shape, std::int32_t sound, std::function<void()> action) {
    // An empty action would throw when the player answers yes.
    assert(action);
    screen_opened();
    screen_sound(sound);
    show_modal(std::make_unique<ShapeDialog>(make_question_dialog(gump_cache_, shape)),
               [this, action = std::move(action)](ModalGump& question) {
                   if (question.result() == dialog_answer::no)
                       screen_closed();
                   else
                       action();
               });
}

void Game::show_message(const std::string& text) {
    if (message_box_ || title_menu_) return;
    message_box_ = std::make_unique<MessageDialog>(fonts_, text, layer_width, layer_height);
    message_pid_ = open_modal_level(*kernel_, true);
}

void Game::close_message() {
    if (!message_box_) return;
    message_box_.reset();
    close_modal_level(*kernel_, message_pid_);
    message_pid_ = 0;
    if (std::exchange(menu_after_message_, 0) != 0) open_menu(menu_after_failure_ != 0);
}

bool Game::menu_or_screen_open() const {
    return title_menu_ != nullptr || modal_ != nullptr || message_box_ != nullptr;
}

bool Game::screen_up() const { return menu_or_screen_open() || movie_ != nullptr; }

}  // namespace halvrost
