// The title menu's side of the Game: opening it over a frozen world, carrying out its result, the
// new-game chooser's palette, the credits it plays, the start at the title and the settings file.
#include <iostream>

#include "game/game.h"
#include "game/pointer_shapes.h"
#include "game/menu_banner.h"
#include "game/modal_level.h"
#include "platform/file_error.h"
#include "ui/save_slots.h"
#include "world/kernel/kernel.h"
#include "world/kernel/process_types.h"
#include "world/world.h"

namespace halvrost {

namespace {

namespace music {
inline constexpr std::int32_t credits = 17;
inline constexpr std::int32_t menu = 18;
}  // namespace music

// Where the pointer goes when the new-game chooser opens.
constexpr std::int32_t chooser_pointer_x = 320, chooser_pointer_y = 400;

constexpr std::uint32_t menu_key_hz = 10;

}  // namespace

MenuSetup Game::menu_setup() {
    MenuSetup setup;
    setup.gump_shapes = &gump_cache_;
    setup.fonts = &fonts_;
    setup.slot_names = &slot_names_;
    setup.credits = &credits_;
    setup.settings = &settings_;
    setup.audio = audio_.get();
    setup.options_closed = [this] { settings_changed(); };
    setup.banner_line_1 = port_banner(port_version_);
    setup.banner_line_2 = data_banner(data_version_, data_language_);
    if (auto_save_names_) setup.save_hook = [] { return default_save_name_now(); };
    // The music cheat key, which takes the music out of the game's hands, puts the season away too.
    setup.seasonal = late_december_ && (!audio_ || audio_->music_tracks()->automatic_choice());
    setup.title_list = true;
    setup.online = online_menu();
    return setup;
}

void Game::open_menu(bool at_title) {
    if (title_menu_) return;
    menu_after_failure_ = at_title ? 1 : 0;
    world_->status_bar_shown = 0;
    update_pointer_area();
    kernel_->kill_processes(0, process_type::palette_fader, kernel_->level());
    world_->palette = misc_palette_;
    world_->palette_override = 1;
    key_daemon_->set_frequency(menu_key_hz);
    key_input_.set_repeat_delay(KeyInput::menu_repeat_delay);
    key_input_.clear();
    mouse_pointer_.set_shape(pointer::menu);
    mouse_pointer_.visible = true;
    title_menu_ = std::make_unique<MainMenu>(menu_setup(), menu_state_, at_title);
    // Unlike a modal screen the menu lets the kernel frame under way finish.
    menu_pid_ = open_modal_level(*kernel_, false);
    // At the title the music follows the title movies.
    if (audio_ && !at_title) audio_->music_tracks()->push_and_play(music::menu);
}

void Game::after_menu_event() {
    menu_palette();
    if (title_menu_ && title_menu_->finished()) menu_closed();
}

void Game::menu_closed() {
    const std::int32_t action = title_menu_->action();
    const std::int32_t slot = title_menu_->chosen_slot();
    std::string description = title_menu_->save_description();
    const std::int32_t row = title_menu_->chosen_row();
    title_menu_.reset();
    menu_palette_set_ = 0;
    if (audio_) audio_->music_tracks()->pop();
    key_daemon_->set_frequency(KeyDaemon::hz);
    key_input_.set_repeat_delay(KeyInput::play_repeat_delay);
    key_input_.clear();
    close_modal_level(*kernel_, menu_pid_);
    menu_pid_ = 0;
    mouse_pointer_.set_shape(pointer::play);
    mouse_pointer_.visible = false;
    world_->cheats.hack_mover = 0;
    switch (action) {
    case menu_action::new_game: pending_new_game_ = row; break;
    case menu_action::load: pending_load_slot_ = slot + 1; break;
    case menu_action::save: save_from_menu(slot + 1, std::move(description)); break;
    case menu_action::quit:
        // The program ends: the world stays as the menu left it.
        quit_ = 1;
        return;
    case menu_action::procedural_game: pending_vastmark_ = row; break;
    default: break;
    }
    world_->status_bar_shown = 1;
    world_->palette = world_->base_palette;
    world_->palette_override = 0;
    mouse_pointer_.pop_shape();
    update_pointer_area();
}

void Game::menu_palette() {
    const std::uint8_t wanted = title_menu_ && title_menu_->new_game_menu() ? 1 : 0;
    if (wanted == menu_palette_set_) return;
    menu_palette_set_ = wanted;
    if (wanted) {
        world_->palette = diff_palette_;
        mouse_pointer_.push_shape(pointer::chooser);
        mouse_pointer_.move_to(chooser_pointer_x, chooser_pointer_y);
    } else {
        world_->palette = misc_palette_;
        mouse_pointer_.set_shape(pointer::menu);
    }
}

void Game::update_credits(std::uint32_t frame_before) {
    CreditsScreen* credits = title_menu_ ? title_menu_->credits() : nullptr;
    if (!credits) {
        if (menu_music_flag_ && audio_) audio_->music_tracks()->pop();
        menu_music_flag_ = 0;
        return;
    }
    mouse_pointer_.visible = false;
    // One step for every kernel frame of the tick.
    for (std::uint64_t frame = frame_before; frame < kernel_->tick() && !credits->done() && !credits->closed();)
        credits->update(++frame);
    if (!menu_music_flag_ && audio_) {
        menu_music_flag_ = 1;
        audio_->music_tracks()->push_and_play(music::credits);
    }
    world_->palette = credits->palette();
    if (!credits->done() && !credits->closed()) return;
    title_menu_->end_credits();
    if (menu_music_flag_ && audio_) audio_->music_tracks()->pop();
    menu_music_flag_ = 0;
    world_->palette = misc_palette_;
    key_input_.clear();
    mouse_pointer_.visible = true;
    if (title_sequence_) queue_movies({"T01", "T02"});
}

void Game::start_at_title() {
    open_menu(true);
    title_sequence_ = 1;
    queue_movies({"T01", "T02"});
}

void Game::settings_changed() {
    if (world_) world_->frameskip = settings_.frameskip;
    OnlineModel& model = online();
    if (model.has_fetch() && model.online_mode() == 1) model.fetch_online();
    write_settings();
}

void Game::set_fullscreen(bool on) {
    if (settings_.fullscreen == on) return;
    settings_.fullscreen = on;
    write_settings();
}

void Game::write_settings() {
    // Capture runs have no settings path and never write the file.
    if (settings_path_.empty()) return;
    try {
        settings_.save(settings_path_);
    } catch (const FileError& error) {
        // The game goes on with the settings in memory.
        std::cerr << error.what() << '\n';
    }
}

}  // namespace halvrost
