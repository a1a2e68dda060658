// Loading saved games: the file is read into a new World before the running game is thrown away,
// then the rest of the game is rebuilt around it, the shell's values restored and the load repairs run.
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "game/game.h"
#include "game/load_repairs.h"
#include "game/saved_game_file.h"
#include "gamedata/file_io.h"
#include "gamedata/named_read.h"
#include "gamedata/weapon_tables.h"
#include "usecode/uc_machine.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr const char* load_failed = "ERROR:\n\nUnable to load game.\n\n";

// Runs `f` however the scope ends.
template <class F>
struct OnExit {
    F f;
    ~OnExit() { f(); }
};
template <class F>
OnExit(F) -> OnExit<F>;

}  // namespace

void Game::load_slot(int slot) { load_file(save_slot_path(save_folder_, slot)); }

bool Game::load_slot_with_report(int slot) {
    return with_report(load_failed, [&] { load_slot(slot); });
}

void Game::load_file(const std::filesystem::path& path) {
    using namespace saved_game_entry;
    // Read into a new World beside the running one, which only a file that loads with its player
    // replaces: a damaged file leaves the running game as it was.
    std::unique_ptr<World> loaded = make_world();
    // A World the file failed in is the next load's: its tables keep their room.
    const OnExit world_back{[&] {
        if (loaded) keep_spare(std::move(loaded));
    }};
    // The next load reads into the same block: a fresh quarter megabyte for each load is pages the
    // kernel must map anew.
    std::optional<FlexArchive> archive;
    const OnExit bytes_back{[&] {
        if (archive) save_bytes_ = std::move(*archive).release();
    }};
    read_named(path, [&](const std::filesystem::path& file) {
        read_whole_file(file, save_bytes_);
        archive.emplace(std::move(save_bytes_), file.string());
        loaded->load(*archive);
        if (!loaded->find_item(item_id::player)) throw std::runtime_error("saved game without the player (item 1)");
    });
    reset_world(std::move(loaded));
    World& world = *world_;
    apply_difficulty_to_weapons(world.difficulty);
    world.drop_orphan_glob_items();
    world.repair_npc_inventories();
    usecode_->load_globals(archive->entry(script_globals));
    if (const ByteSpan visited = archive->entry(saved_game_entry::shop_visited); !visited.empty())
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

    const ByteSpan track = archive->entry(music_track), flags = archive->entry(music_flags);
    if (audio_ && track.size() >= 2 && flags.size() >= 2)
        audio_->music_tracks()->restore(read_u16(track, 0), read_u16(flags, 0));
    begin_play();
}

}  // namespace halvrost
