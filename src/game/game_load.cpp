// Loading saved games: the file is read and checked before the running game is thrown away, then
// the world is rebuilt, the shell's values restored and the load repairs run.
#include <stdexcept>

#include "game/game.h"
#include "game/load_repairs.h"
#include "game/saved_game_file.h"
#include "gamedata/data_files.h"
#include "gamedata/named_read.h"
#include "gamedata/weapon_tables.h"
#include "usecode/uc_machine.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr const char* load_failed = "ERROR:\n\nUnable to load game.\n\n";

}  // namespace

void Game::load_slot(int slot) { load_file(save_slot_path(save_folder_, slot)); }

bool Game::load_slot_with_report(int slot) {
    return with_report(load_failed, [&] { load_slot(slot); });
}

void Game::load_file(const std::filesystem::path& path) {
    using namespace saved_game_entry;
    const FlexArchive archive = read_named(path, [this](const std::filesystem::path& file) {
        FlexArchive read = open_flex_archive(file);
        // A trial read on a spare World, so a damaged file or one without the player leaves the
        // running game as it was.
        World trial(shape_info_);
        trial.glob_archive = &glob_archive_;
        trial.map_archive = &fixed_archive_;
        trial.load(read);
        if (!trial.find_item(item_id::player)) throw std::runtime_error("saved game without the player (item 1)");
        return read;
    });
    reset_world();
    World& world = *world_;
    world.load(archive);
    apply_difficulty_to_weapons(world.difficulty);
    world.drop_orphan_glob_items();
    world.repair_npc_inventories();
    usecode_->load_globals(archive.entry(script_globals));
    if (const ByteSpan visited = archive.entry(saved_game_entry::shop_visited); !visited.empty())
        shop_visited_ = visited[0] != 0 ? 1 : 0;
    world.player_busy = 0;

    const LoadRepairLists lists = repair_item_flags(world, usecode_classes_);
    restart_scripts_before_camera(world, usecode_classes_, lists);
    world.clear_transients();
    if (const Item* player = world.find_item(item_id::player)) {
        just_arrived_ = 1;
        world.set_camera(player->x, player->y, player->z);
        just_arrived_ = 0;
    }
    restart_after_camera(world, *kernel_, anim_dat_, lists);

    const ByteSpan track = archive.entry(music_track), flags = archive.entry(music_flags);
    if (audio_ && track.size() >= 2 && flags.size() >= 2)
        audio_->music_tracks()->restore(read_u16(track, 0), read_u16(flags, 0));
    world.status_bar_shown = 1;
    update_pointer_area();
    world.palette_override = 0;
}

}  // namespace halvrost
