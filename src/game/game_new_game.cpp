// Game::new_game: a fresh world with the player, the starting kit and the script globals of a new
// game, sent to the start egg of the start map.
#include "game/game.h"
#include "gamedata/file_io.h"
#include "gamedata/weapon_tables.h"
#include "ui/shape_dialog.h"
#include "usecode/uc_machine.h"
#include "world/effects/teleports.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::uint16_t avatar_shape = 1;
constexpr std::uint16_t starting_hit_points = 150;
// The starting kit: an item handed to the player and one put at the front of the inventory.
constexpr std::uint16_t given_at_start = 1236;
constexpr std::uint16_t carried_at_start = 1432;
constexpr int default_difficulty = 3;

int playable_difficulty(int difficulty) { return difficulty >= 1 && difficulty <= 4 ? difficulty : default_difficulty; }

// The initial script globals; none when the file is missing or unreadable.
Bytes initial_globals(const DataPaths& paths) {
    try {
        return read_whole_file(paths.find("USECODE/UNKDS.DAT"));
    } catch (const FileError&) {
        return {};
    }
}

}  // namespace

void Game::new_game(int difficulty) {
    reset_world();
    usecode_->load_globals(initial_globals(paths_));
    if (audio_) audio_->music_tracks()->stop();
    World& world = *world_;
    world.difficulty = static_cast<std::uint16_t>(playable_difficulty(difficulty));
    apply_difficulty_to_weapons(world.difficulty);

    world.insert_item(Item{.id = item_id::player, .shape = avatar_shape, .npc = 1, .parked = 1});
    world.set_npc_u16(item_id::player, npc_field::hit_points, starting_hit_points);
    world.keycards = 0;
    world.charge_level = 0;
    world.player_busy = 0;

    if (const std::uint16_t kit = world.create_item(given_at_start, 0)) {
        const Item& player = *world.find_item(item_id::player);
        world.place_held(player.x, player.y, player.z);
        world.give_item(kit, false);
    }
    if (world.create_item(carried_at_start, 0)) world.put_held_front(item_id::player);
    world.followed_item = item_id::player;
    teleport_to_egg(*kernel_, world, start_map_, start_egg_, true, true);
    begin_play();
}

void Game::notify(int shape_frame) {
    show_modal(std::make_unique<ShapeDialog>(make_notice_dialog(gump_cache_, static_cast<std::uint16_t>(shape_frame))),
               [this](ModalGump&) { screen_closed(); });
}

}  // namespace halvrost
