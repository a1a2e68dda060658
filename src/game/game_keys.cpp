// Game::handle_key: every key event of the key state, offered as a game key code to whatever is in
// front, then to the shell's own keys and last to the player's key dispatch, in a fixed order in
// which each step may end the handling.
#include "game/game.h"
#include "game/game_key_code.h"
#include "game/pointer_shapes.h"
#include "ui/key_stroke.h"
#include "world/kernel/kernel.h"
#include "world/npc_combat.h"
#include "world/player/cheats.h"
#include "world/player/key_modifiers.h"
#include "world/player/player_key.h"
#include "world/world.h"

namespace halvrost {

namespace {

namespace scan {
inline constexpr std::uint8_t minus = 0x0C;
inline constexpr std::uint8_t equals = 0x0D;
inline constexpr std::uint8_t l = 0x26;
inline constexpr std::uint8_t z = 0x2C;
}  // namespace scan

constexpr std::uint16_t escape_character = 27;
constexpr std::int32_t music_volume_limit = 48;

bool first_press(const GameKeyEvent& event) { return event.down != 0 && event.repeat <= 1; }

bool ctrl_or_alt(const GameKeyEvent& event) { return (event.modifiers & (key_mod::ctrl | key_mod::alt)) != 0; }

}  // namespace

void Game::handle_key(const GameKeyEvent& event) {
    // The movie's own skip test reads the keys while it plays.
    if (movie_) return;
    const std::uint16_t code = game_key_code(event);
    if (offer_to_screens(code)) return;
    music_volume_key(event);
    if (player_control_key(event)) return;
    if (cheat_revive(*kernel_, *world_, npc_types_, event, edition_123())) return;
    world_->cheat_code_key(event);
    if (flashlight_key(event)) return;
    GameKeyEvent passed_on = event;
    if (run_toggle_key(event, passed_on)) return;
    control_context_->directional_move = settings_.directionalmove;
    to_weapon_hand(passed_on);
    if (code == alt_x_key_code) {
        function_key(code);
        return;
    }
    if (code == escape_character) {
        // Esc goes on to the function and player keys whichever of the two it did.
        if (world_->input_locked == 0) {
            if (world_->search_active)
                world_->stop_item_search();
            else
                open_menu(false);
        }
    } else if (code == 0) {
        return;
    }
    if (!world_->search_active) {
        if (function_key(code)) return;
        if (cheat_key(code)) return;
    }
    player_key(*kernel_, *world_, anim_dat_, code);
}

bool Game::offer_to_screens(std::uint16_t code) {
    if (message_box_) {
        message_box_->key(code);
        if (message_box_->closed()) close_message();
        return true;
    }
    if (title_menu_) {
        if (code != 0) title_menu_->key(code);
        after_menu_event();
        return true;
    }
    if (modal_) {
        if (code != 0) modal_->key(code);
        after_modal_event();
        return true;
    }
    return false;
}

void Game::music_volume_key(const GameKeyEvent& event) {
    if (event.down == 0 || !audio_) return;
    std::int32_t& volume = settings_.musicvolume;
    if (event.scan == scan::equals) {
        if (volume < music_volume_limit) ++volume;
    } else if (event.scan == scan::minus) {
        if (volume > 0) --volume;
    } else {
        return;
    }
    audio_->mixer().set_music_volume(volume);
}

bool Game::player_control_key(const GameKeyEvent& event) {
    if (event.down == 0) return false;
    World& world = *world_;
    const std::uint16_t controlled = world.controlled_npc;
    if (event.scan == pc_scan::escape) {
        const bool ctrl_and_alt = (event.modifiers & key_mod::ctrl) && (event.modifiers & key_mod::alt);
        if (ctrl_and_alt || controlled == item_id::player) return false;
        set_controlled_npc(*kernel_, world, anim_dat_, item_id::player);
        return true;
    }
    if (event.scan == scan::z) {
        const Item* npc = world.find_item(controlled);
        if (!npc || world.npc_dead(controlled) || (controlled == item_id::player && world.player_busy)) return false;
        const std::int32_t x = npc->x, y = npc->y, z = npc->z;
        if (world.search_active) world.stop_item_search();
        // Map 0 centres the camera on the position without changing the map.
        world.change_map(x, y, z, 0);
        return true;
    }
    return false;
}

bool Game::flashlight_key(const GameKeyEvent& event) {
    if (!settings_.lighting || original_display_ || event.scan != scan::l || event.extended || ctrl_or_alt(event))
        return false;
    if (first_press(event)) {
        settings_.flashlight = !settings_.flashlight;
        settings_changed();
    }
    return true;
}

bool Game::run_toggle_key(const GameKeyEvent& event, GameKeyEvent& passed_on) {
    if (!settings_.togglerun) {
        run_toggled_ = 0;
        return false;
    }
    if ((event.scan == pc_scan::left_shift || event.scan == pc_scan::right_shift) && !event.extended) {
        if (first_press(event)) run_toggled_ = run_toggled_ ? 0 : 1;
        return true;
    }
    // The toggled state stands in for left Shift held; the Shift keys themselves count for nothing.
    passed_on.modifiers = static_cast<std::uint16_t>((event.modifiers & ~key_mod::shift) |
                                                     (run_toggled_ ? key_mod::left_shift : 0));
    return false;
}

bool Game::cheat_key(std::uint16_t code) {
    const std::uint8_t hack_mover_before = world_->cheats.hack_mover;
    if (!world_->cheat_key(code, edition_123())) return false;
    const std::uint8_t hack_mover = world_->cheats.hack_mover;
    if (hack_mover != hack_mover_before) {
        mouse_pointer_.visible = hack_mover != 0;
        if (hack_mover) mouse_pointer_.set_shape(pointer::play);
    }
    return true;
}

bool Game::edition_123() const { return data_version_ == "1.23"; }

}  // namespace halvrost
