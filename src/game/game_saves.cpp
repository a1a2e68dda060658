// Writing saved games: Game::save and the reports of the menus, the quick save and the autosave,
// the slot names and the save folder.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "game/game.h"
#include "game/saved_game_file.h"
#include "gamedata/diagnostics.h"
#include "gamedata/file_io.h"
#include "gamedata/languages.h"
#include "gen/mod_folder_guard.h"
#include "usecode/uc_machine.h"
#include "world/world.h"

namespace halvrost {

namespace fs = std::filesystem;

namespace {

// Starting value of the autosave-icon countdown, set only after a successful autosave;
// draw_autosave_icon shows the icon while it is nonzero.
constexpr std::uint32_t autosave_icon_time = 2'500'000;
// with_report appends the exception text to save_failed, while disk_full is shown on its own.
constexpr const char* save_failed = "ERROR:\n\nUnable to save game.\n\n";
constexpr const char* disk_full = "ERROR:\n\nUnable to save game.\n\nPlease free up 5 Megs of drive space.";

// Stores only the low 16 bits of value; for example, 70000 is stored as 4464.
Bytes u16_entry(std::uint32_t value) {
    Bytes entry(2);
    put_u16(entry, 0, static_cast<std::uint16_t>(value));
    return entry;
}

// Returns nullopt when the space cannot be read, which leaves enough_space_to_save to decide what
// an unknown amount means.
std::optional<std::uintmax_t> free_space(const fs::path& folder) {
    std::error_code error;
    const fs::space_info info = fs::space(folder, error);
    if (error) return std::nullopt;
    return info.available;
}

// Throws for slots outside first_save_slot..last_save_slot, so save and save_into never write such
// a slot, and slot - 1 stays a valid index into slot_names_.
void require_save_slot(int slot) {
    if (slot < first_save_slot || slot > last_save_slot)
        throw std::runtime_error("no save slot " + std::to_string(slot));
}

}  // namespace

// The status byte is 1 whenever toggle is nonzero. The three active lists fill consecutive entries
// from first_active_list, and without audio both music entries are stored as 0.
Bytes Game::saved_game_image(const std::string& description) const {
    using namespace saved_game_entry;
    const World& world = *world_;
    FlexWriter writer(count);
    writer.set_entry(saved_game_entry::description, description_entry(description));
    writer.set_entry(status_byte, Bytes{static_cast<std::uint8_t>(world.toggle != 0 ? 1 : 0)});
    writer.set_entry(saved_game_entry::shop_visited, Bytes{shop_visited_});
    writer.set_entry(items, world.save_items());
    writer.set_entry(globals, world.save_globals());
    writer.set_entry(npc_records, world.save_npc_records());
    writer.set_entry(state_block, world.save_state_block());
    for (unsigned n = 0; n < 3; ++n) writer.set_entry(first_active_list + n, world.save_active_list(n));
    writer.set_entry(script_globals, usecode_->saved_globals());
    const ModuleMusicTracks* music = audio_ ? audio_->music_tracks() : nullptr;
    writer.set_entry(music_track, u16_entry(music ? static_cast<std::uint32_t>(music->current_track()) : 0));
    writer.set_entry(music_flags, u16_entry(music ? music->flags() : 0));
    return writer.image();
}

void Game::save(int slot) {
    require_save_slot(slot);
    // Slot 1's name is at index 0 of slot_names_.
    const Bytes image = saved_game_image(slot_names_[static_cast<std::size_t>(slot - 1)]);
    // A mod's save folder is the mod's: one that really lies in the data folder (a link to the
    // player's own saves, or to a shipped folder) is refused before anything is made.
    if (!mod_folder_.empty()) editor::gen::check_save_folder(data_folder_, save_folder_);
    // The mod check throws before the folder is created, so a refused folder is left untouched.
    fs::create_directories(save_folder_);
    write_file_replacing(save_slot_path(save_folder_, slot), image);
}

// Writes into any folder under the given description, without the mod check and without changing
// slot_names_ or save_folder_.
void Game::save_into(const fs::path& folder, int slot, const std::string& description) const {
    require_save_slot(slot);
    write_file_replacing(save_slot_path(folder, slot), saved_game_image(slot_name_of(description)));
}

// Any std::exception from the action becomes a message of the heading followed by its text, and
// the call returns false.
bool Game::with_report(const char* heading, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        show_message(heading + std::string(error.what()));
        return false;
    }
}

bool Game::save_with_report(int slot) {
    return with_report(save_failed, [&] { save(slot); });
}

void Game::save_from_menu(int slot, std::string description) {
    // The name is stored before the space check, so it stays even when the save is refused for
    // lack of space.
    set_slot_name(slot, std::move(description));
    if (!enough_space_to_save(free_space(save_folder_))) {
        show_message(disk_full);
        return;
    }
    save_with_report(slot);
}

void Game::autosave() {
    // Autosaves only with the setting on, no screen up, and the player present, alive and
    // controlled. Failures go to diagnostics rather than a message, and the icon starts only after
    // success.
    if (!settings_.autosave || screen_up()) return;
    const World& world = *world_;
    if (!world.find_item(item_id::player) || world.npc_dead(item_id::player) || world.controlled_npc != item_id::player)
        return;
    try {
        set_slot_name(autosave_slot, translate("AUTOSAVE"));
        save(autosave_slot);
        autosave_icon_left_ = autosave_icon_time;
    } catch (const std::exception& error) {
        report_diagnostic(std::string("autosave: ") + error.what());
    }
}

void Game::set_slot_name(int slot, std::string name) {
    // Out-of-range slots are ignored here, whereas save throws for them.
    if (slot < first_save_slot || slot > last_save_slot) return;
    slot_names_[static_cast<std::size_t>(slot - 1)] = slot_name_of(std::move(name));
}

void Game::set_save_folder(fs::path folder) {
    save_folder_ = std::move(folder);
    // Changing the folder rereads the slot names from it.
    slot_names_ = list_save_slots(save_folder_);
}

}  // namespace halvrost
