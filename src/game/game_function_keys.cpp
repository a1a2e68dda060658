// The shell's function keys and the screens they open over the game: help, options, the save and
// load list, and the questions of quick load, quick save, autosave load and quitting.
#include <algorithm>
#include <system_error>

#include "game/game.h"
#include "game/game_key_code.h"
#include "game/pointer_shapes.h"
#include "game/saved_game_file.h"
#include "ui/help_screen.h"
#include "ui/load_gump.h"
#include "ui/options_gump.h"
#include "ui/save_slots.h"
#include "ui/shape_dialog.h"
#include "world/kernel/kernel.h"
#include "world/kernel/process_types.h"
#include "world/world.h"

namespace halvrost {

namespace {

namespace function_code {
// function_key switches on these codes; any code not listed reaches the default case and returns
// false.
inline constexpr std::uint16_t question_mark = '?';
inline constexpr std::uint16_t f1 = 0x13B;
inline constexpr std::uint16_t f2 = 0x13C;
inline constexpr std::uint16_t f4 = 0x13E;
inline constexpr std::uint16_t f5 = 0x13F;
inline constexpr std::uint16_t f6 = 0x140;
inline constexpr std::uint16_t f8 = 0x142;
inline constexpr std::uint16_t f9 = 0x143;
}  // namespace function_code

// The screen shapes and sounds of the questions and notices.
namespace question {
// The load shape and sound serve both the F4 quick-load question and the F6 autosave-load
// question; the save ones serve only F5.
inline constexpr std::uint16_t load = 17;
inline constexpr std::uint16_t save = 18;
inline constexpr std::uint16_t loaded_notice = 78;
inline constexpr std::uint16_t saved_notice = 79;
inline constexpr std::int32_t load_sound = 263;
inline constexpr std::int32_t save_sound = 264;
inline constexpr std::int32_t quit_sound = 265;
}  // namespace question

// F4 loads from this slot and F5 saves to it, so the two keys always work on the same file.
constexpr std::int32_t quick_save_slot = 13;

namespace menu_entry {
// Indices into menu_state_. Each entry outlives a single opening of its screen, so the save/load
// list and the options gump start from what was stored there last time.
inline constexpr std::size_t save_load_slot = 1;
inline constexpr std::size_t options_page = 2;
}  // namespace menu_entry

}  // namespace

// Returns true when the key opened a screen or a question and false when it does not apply, so the
// caller can handle it another way. Help, options and quit ignore the input lock. The load list
// needs only unlocked input. The load questions also need the player to be the controlled NPC, and
// saving needs may_save.
bool Game::function_key(std::uint16_t code) {
    const World& world = *world_;
    const bool unlocked = world.input_locked == 0;
    const bool player_controlled = world.controlled_npc == item_id::player;
    const bool may_save = unlocked && world.player_can_act();
    // Builds a per-slot callback for a confirmed load, shared by F4 and F6. It stops all sounds,
    // when there is audio, before requesting the load with the loaded notice.
    const auto request_load_of = [this](std::int32_t slot) {
        return [this, slot] {
            if (audio_) audio_->sound_manager()->stop_all();
            request_load(slot, question::loaded_notice);
        };
    };
    switch (code) {
    case function_code::question_mark:
    case function_code::f1:
        show_help();
        return true;
    case function_code::f2:
        show_options();
        return true;
    case function_code::f4:
        if (!unlocked || !player_controlled) return false;
        ask(question::load, question::load_sound, request_load_of(quick_save_slot));
        return true;
    case function_code::f5:
        if (!may_save) return false;
        // The save runs only on confirmation. On success the saved notice follows; on failure the
        // screen is only closed, because save_with_report has already put up its message box.
        ask(question::save, question::save_sound, [this] {
            // A failed save has already put up the message box saying why.
            if (save_with_report(quick_save_slot))
                notify(question::saved_notice);
            else
                screen_closed();
        });
        return true;
    case function_code::f6: {
        std::error_code error;
        // The error_code overload of exists returns false instead of throwing, so a filesystem
        // error counts as no autosave and the key returns false.
        if (!unlocked || !player_controlled || !std::filesystem::exists(save_slot_path(save_folder_, autosave_slot), error))
            return false;
        ask(question::load, question::load_sound, request_load_of(autosave_slot));
        return true;
    }
    case function_code::f8:
        if (!unlocked) return false;
        show_save_load(save_menu_mode::load);
        return true;
    case function_code::f9:
        if (!may_save) return false;
        show_save_load(save_menu_mode::save);
        return true;
    case alt_x_key_code:
        // Confirming only sets quit_ to 1; nothing is torn down here.
        ask(screen_shape::quit_question, question::quit_sound, [this] { quit_ = 1; });
        return true;
    default:
        return false;
    }
}

void Game::show_help() {
    auto help = std::make_unique<HelpScreen>(
        gump_cache_, help_pages_, [this](std::int32_t n) { return random_below(n); },
        [this](std::int32_t sound) { screen_sound(sound); });
    // The close callback below undoes each of the following steps: pointer hidden, base palette
    // restored, override cleared, screen_closed.
    screen_opened();
    // A fade under way would paint over the help page's palette.
    kernel_->kill_processes(0, process_type::palette_fader, kernel_->level());
    world_->palette_override = 1;
    mouse_pointer_.set_shape(pointer::help);
    mouse_pointer_.visible = true;
    // Copies as many entries as the world palette holds from the help palette, which therefore
    // must have at least that many.
    std::copy_n(help->palette(), world_->palette.size(), world_->palette.begin());
    show_modal(std::move(help), [this](ModalGump&) {
        mouse_pointer_.visible = false;
        world_->palette = world_->base_palette;
        world_->palette_override = 0;
        screen_closed();
    });
}

void Game::show_options() {
    screen_opened();
    menu_look();
    mouse_pointer_.set_shape(pointer::menu);
    // rumble_test, unlike rumble, does not check settings_.vibration, so the test pulse plays even
    // while vibration is off.
    show_modal(std::make_unique<OptionsGump>(gump_cache_, settings_, audio_.get(), menu_state_[menu_entry::options_page],
                                             &fonts_, [this] { rumble_test(); }),
               [this](ModalGump&) {
                   // settings_changed runs before back_to_play, so the new settings apply as the
                   // game resumes.
                   settings_changed();
                   back_to_play();
               });
}

void Game::show_save_load(std::int32_t mode) {
    screen_opened();
    menu_look();
    mouse_pointer_.push_shape(pointer::menu);
    // The close callbacks capture this reference and read it after the screen closes. It is
    // zero-based and the slot passed on is one higher: entry 2 loads or saves slot 3.
    std::int32_t& slot_entry = menu_state_[menu_entry::save_load_slot];
    auto screen = std::make_unique<LoadGump>(gump_cache_, fonts_, slot_names_, slot_entry, mode);
    if (mode == save_menu_mode::load) {
        show_modal(std::move(screen), [this, &slot_entry](ModalGump& closed) {
            // A confirmed load only records pending_load_slot_; this callback does not load
            // anything.
            if (closed.result() != 0) pending_load_slot_ = slot_entry + 1;
            back_to_play();
        });
        return;
    }
    if (auto_save_names_) screen->menu().set_default_name([] { return default_save_name_now(); });
    show_modal(std::move(screen), [this, &slot_entry](ModalGump& closed) {
        // The play palette and pointer are restored before save_from_menu runs.
        back_to_play();
        if (closed.result() != 0)
            save_from_menu(slot_entry + 1, static_cast<LoadGump&>(closed).menu().description());
    });
}

// Options and the save/load list share this look; back_to_play reverses it.
void Game::menu_look() {
    world_->palette_override = 1;
    world_->palette = misc_palette_;
    mouse_pointer_.visible = true;
}

void Game::back_to_play() {
    mouse_pointer_.set_shape(pointer::play);
    mouse_pointer_.visible = false;
    world_->palette = world_->base_palette;
    world_->palette_override = 0;
    // Pairs with the screen_opened that each screen calls when it opens.
    screen_closed();
}

}  // namespace halvrost
