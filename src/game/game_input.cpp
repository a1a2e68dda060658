// The Game's input entries: key strokes in PC scan codes, mouse buttons and motion, the binding
// captures of the open screen, and view scrolling.
#include "game/game.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace halvrost {

namespace {

// mouse_button ignores every other button.
constexpr int left_button = 1;
constexpr int right_button = 2;

}  // namespace

void Game::key_event(std::uint8_t scan, bool extended, bool down, std::uint16_t modifiers, std::uint8_t character) {
    key_input_.key(scan, extended ? 1 : 0, down, modifiers, character, kernel_->tick());
}

void Game::mouse_button(int button, bool down, std::int32_t x, std::int32_t y) {
    if (button != left_button && button != right_button) return;
    const std::uint16_t bit = button == left_button ? 1 : 2;
    // Bit 1 is left and bit 2 is right. With the right button held (2), pressing left makes 3, and
    // the new state is what the handlers below receive.
    mouse_buttons_ = static_cast<std::uint16_t>(down ? mouse_buttons_ | bit : mouse_buttons_ & ~bit);
    mouse_pointer_.move_to(x, y);
    const std::int32_t px = mouse_pointer_.x(), py = mouse_pointer_.y();
    // With no screen open, both buttons go to the game's mouse input, as index 0 for left and 1
    // for right.
    if (!menu_or_screen_open()) {
        const std::uint8_t which = button == right_button ? 1 : 0;
        if (down)
            mouse_input_.button_down(which, px, py, mouse_buttons_);
        else
            mouse_input_.button_up(which, px, py, mouse_buttons_);
        return;
    }
    // Screens take only the left button.
    if (button != left_button) return;
    // A message box takes the click before the modal screen, and the title menu comes after both.
    if (message_box_) {
        if (down)
            message_box_->mouse_down(px, py);
        else
            message_box_->mouse_up(px, py);
        if (message_box_->closed()) close_message();
        return;
    }
    if (modal_) {
        if (down)
            modal_->mouse_down(px, py);
        else
            modal_->mouse_up(px, py);
        after_modal_event();
        return;
    }
    if (down) {
        title_menu_->mouse_down(px, py);
        // After a press the menu palette is refreshed; after a release, after_menu_event runs
        // instead.
        menu_palette();
    } else {
        title_menu_->mouse_up(px, py);
        after_menu_event();
    }
}

void Game::mouse_move(std::int32_t x, std::int32_t y) {
    mouse_pointer_.move_to(x, y);
    const std::int32_t px = mouse_pointer_.x(), py = mouse_pointer_.y();
    // Motion checks the title menu before the modal screen, while mouse_button checks the modal
    // screen first.
    if (message_box_)
        message_box_->mouse_move(px, py);
    else if (title_menu_)
        title_menu_->mouse_move(px, py);
    else if (modal_)
        modal_->mouse_move(px, py);
    else
        mouse_input_.moved(px, py, mouse_buttons_);
}

void Game::scroll(std::int32_t dx, std::int32_t dy) { world_->scroll_view(dx, dy); }

// The title menu's options pages take the bindings while it is open, else the modal screen does.
bool Game::wants_key_capture() const {
    if (title_menu_) return title_menu_->wants_key_capture();
    return modal_ && modal_->wants_key_capture();
}

void Game::key_capture(std::uint16_t code) {
    if (title_menu_) title_menu_->key_capture(code);
    else if (modal_) modal_->key_capture(code);
}

bool Game::wants_pad_capture() const {
    // Uses the same order as wants_key_capture: the title menu, then the modal screen.
    if (title_menu_) return title_menu_->wants_pad_capture();
    return modal_ && modal_->wants_pad_capture();
}

void Game::pad_code(int input) {
    if (title_menu_) title_menu_->pad_capture(input);
    else if (modal_) modal_->pad_capture(input);
}

bool Game::wants_aim() const {
    const World& world = *world_;
    // True only with no screen or movie open and a controlled NPC that is in combat.
    return !menu_or_screen_open() && !movie_ && world.controlled_npc != 0 &&
           world.npc_in_combat(world.controlled_npc);
}

}  // namespace halvrost
