// The Game's construction: the settings and the data set read in a fixed order, the edition and
// language recognised, the settings applied, the first world built.
#include "game/game.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include "game/mods_folder.h"
#include "game/shell_processes.h"
#include "gamedata/data_files.h"
#include "gamedata/data_source.h"
#include "gamedata/diagnostics.h"
#include "gamedata/game_data_version.h"
#include "gamedata/languages.h"
#include "gamedata/named_read.h"
#include "usecode/intrinsic_remap.h"
#include "usecode/uc_machine.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace halvrost {

namespace fs = std::filesystem;

namespace {

// The language folder the settings name; only the language is read here.
fs::path configured_language_folder(const fs::path& data_folder) {
    // Only the language is taken from this read. paths_ is declared before settings_, so it is
    // built first and the settings file is read here once more.
    return find_language_folder(read_config(data_folder / settings_file_name).language);
}

UsecodeClasses read_usecode_classes(const fs::path& path) { return UsecodeClasses(open_flex_archive(path)); }

MousePointer read_mouse_pointer(const fs::path& path) { return MousePointer(path); }

// Entry 0 of the archive; the archive itself is not kept.
Bytes first_entry(const FlexArchive& archive) {
    // The span points into the archive, which the constructor passes in as a temporary. The bytes
    // are copied so they outlive it.
    const ByteSpan entry = archive.entry(0);
    return Bytes(entry.begin(), entry.end());
}

fs::path choose_save_folder(const fs::path& save_folder, const fs::path& data_folder, const fs::path& mod_folder) {
    // Example: an empty override with mod folder "M" gives "M/SAVEGAME". With no mod folder it
    // gives "<data folder>/SAVEGAME".
    if (!save_folder.empty()) return save_folder;
    return (mod_folder.empty() ? data_folder : mod_folder) / "SAVEGAME";
}

bool file_exists(const fs::path& path) {
    std::error_code error;
    // The error_code overload turns a missing or unreadable path into false instead of an
    // exception.
    return fs::is_regular_file(path, error);
}

}  // namespace

// Members are built in their declaration order, not in this list's order. The caches and the
// status bar therefore find their archives, fonts and tables already made. data_folder is read by
// paths_ before it is moved into data_folder_. save_folder_ uses the members data_folder_ and
// mod_folder_, not the moved-from parameters.
Game::Game(fs::path data_folder, fs::path save_folder, fs::path mod_folder)
    : paths_(data_folder, mod_folder, configured_language_folder(data_folder)),
      shapes_archive_(read_named(paths_.find("STATIC/SHAPES.FLX"), open_flex_archive)),
      glob_archive_(read_named(paths_.find("STATIC/GLOB.FLX"), open_flex_archive)),
      fixed_archive_(read_named(paths_.find("STATIC/FIXED.DAT"), open_flex_archive)),
      blank_world_(std::make_unique<const World>(read_named(paths_.find("STATIC/TYPEFLAG.DAT"), read_typeflags))),
      trig_table_(read_named(paths_.find("STATIC/TRIG.DAT"), read_trig)),
      damage_bytes_(first_entry(read_named(paths_.find("STATIC/DAMAGE.FLX"), open_flex_archive))),
      anim_dat_(read_named(paths_.find("STATIC/ANIM.DAT"), read_anim_dat)),
      weapon_overlays_(read_named(paths_.find("STATIC/WPNOVLAY.DAT"), read_weapon_overlays)),
      game_palette_(read_named(paths_.find("STATIC/GAMEPAL.PAL"), read_palette)),
      usecode_classes_(read_named(paths_.find("USECODE/EUSECODE.FLX"), read_usecode_classes)),
      shape_cache_(shapes_archive_, shape_header_form::world),
      gumps_archive_(read_named(paths_.find("STATIC/GUMPS.FLX"), open_flex_archive)),
      gump_cache_(gumps_archive_, shape_header_form::screen),
      fonts_(read_named(paths_.find("STATIC/FONTS.FLX"), read_font_set)),
      blend_tables_(read_named(paths_.find("STATIC/XFORMPAL.DAT"), read_xformpal)),
      npc_types_(read_named(paths_.find("STATIC/DTABLE.FLX"), dtable::read_npc_types)),
      status_bar_(gump_cache_, fonts_, blend_tables_, npc_types_),
      pickup_view_(gump_cache_, fonts_, blend_tables_),
      misc_palette_(read_named(paths_.find("STATIC/MISC.PAL"), read_palette)),
      diff_palette_(read_named(paths_.find("STATIC/DIFF.PAL"), read_palette)),
      mouse_pointer_(read_named(paths_.find("STATIC/MOUSE.SHP"), read_mouse_pointer)),
      data_folder_(std::move(data_folder)),
      mod_folder_(std::move(mod_folder)),
      save_folder_(choose_save_folder(save_folder, data_folder_, mod_folder_)),
      settings_(read_config(data_folder_ / settings_file_name)) {
    // audio_ is made in read_data_after_settings, and apply_settings then sets its volumes. This
    // order lets the settings reach the mixer. The World is built last.
    read_data_after_settings();
    apply_settings();
    reset_world();
    mods_folder_ = mods_folder_of(data_folder_);
}

Game::~Game() = default;

void Game::read_data_after_settings() {
    slot_names_ = list_save_slots(save_folder_);
    credits_ = load_credits(paths_);
    help_pages_ = load_help_pages(paths_);
    // A first run shows the movies large and with subtitles.
    if (!file_exists(data_folder_ / settings_file_name)) {
        settings_.bigvideo = true;
        settings_.subtitles = true;
    }
    const fs::path sounds = paths_.find("SOUND/SOUND.FLX");
    // Without SOUND/SOUND.FLX, audio_ stays null, and apply_settings and other users skip the
    // mixer.
    if (file_exists(sounds)) audio_ = make_audio(read_named(sounds, read_sound_archive), data_folder_ / "SOUND");

    const GameDataVersion edition = recognise_game_data(data_folder_);
    // An empty language marks the data set as unrecognised. The throw comes before reset_world, so
    // no World has been made.
    if (edition.language.empty()) throw std::runtime_error(unrecognised_game_data_message(data_folder_));
    data_version_ = edition.version;
    data_language_ = edition.language;
    intrinsic_remap_ = select_intrinsic_remap(edition);
    set_game_data_language(game_data_language_of(data_language_));
    // When no language folder was found, an empty view is passed instead of the configured
    // language.
    select_language(paths_.language_folder.empty() ? std::string_view() : std::string_view(settings_.language));

    if (auto source = find_coldmere_source(settings_.coldmere)) {
        const std::string place = source->path.string();
        // Both functions reach shape 1 through the shape cache, so the sequel moves are appended
        // to that shape's frames.
        const AvatarShapeFrames avatar{[this] { return shape_cache_.get(1); },
                                       [this](std::span<const ShapeFrame> frames) {
                                           return shape_cache_.append_frames(1, frames);
                                       }};
        if (import_sequel_moves(imported_moves_, std::move(*source), avatar, anim_dat_, weapon_overlays_))
            report_diagnostic("Coldmere moves: " + std::to_string(imported_moves_.frame_count) + " frames from " +
                              place);
    }
    // This runs whether or not a source was found, so the flag always follows
    // imported_moves_.imported.
    set_coldmere_moves_loaded(imported_moves_.imported);
}

void Game::apply_settings() {
    // On the constructor's call world_ is still null, because reset_world runs after this.
    if (world_) world_->frameskip = settings_.frameskip;
    if (audio_) {
        audio_->mixer().set_music_volume(settings_.musicvolume);
        audio_->mixer().set_effects_volume(settings_.soundvolume);
        audio_->mixer().set_filter(settings_.filter);
    }
    // The language setting is applied even when audio_ is null.
    apply_language_setting(settings_.language);
}

}  // namespace halvrost
