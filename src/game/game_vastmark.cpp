// The procedural mode: a level found or generated in a mod folder of its own under the mods folder,
// its archives and save folder put in force, and a new game started on it.
#include <chrono>
#include <cstdio>
#include <exception>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "game/frame_layout.h"
#include "game/game.h"
#include "gamedata/data_files.h"
#include "gen/game_data.h"
#include "gen/generate_mission.h"
#include "gen/level_records.h"
#include "gen/mod_data.h"
#include "ui/menu_text.h"

namespace halvrost {

namespace fs = std::filesystem;
namespace gen = editor::gen;

namespace {

constexpr int vastmark_attempts = 20;
constexpr std::int32_t vastmark_source_map = 1;
constexpr std::uint16_t vastmark_start_egg = 30;
constexpr const char* vastmark_failed = "ERROR:\n\nUnable to start Vastmark.\n\n";
// The message box's text stays this far inside the screen's sides.
constexpr std::int32_t failure_margin = 8;

// 1 to 999,999 from the random device and the clock.
std::uint32_t random_vastmark_seed() {
    std::random_device device;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto seconds = static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    return (static_cast<std::uint32_t>(device()) ^ seconds) % 999'999u + 1;
}

// The map of the folder's level when its record is this run's single level and FIXED.DAT is there.
std::int32_t recorded_vastmark_map(const fs::path& folder, std::uint32_t seed) {
    const auto records = gen::read_level_records(folder);
    if (!records || records->version != gen::level_records_version || records->levels.size() != 1) return 0;
    const gen::LevelRecord& level = records->levels.front();
    if (level.seed != seed || level.source_map != vastmark_source_map) return 0;
    std::error_code error;
    if (!fs::is_regular_file(folder / "STATIC" / "FIXED.DAT", error)) return 0;
    return level.map;
}

// The generator's report opens with its summary; the lines after it list every layout tried.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

std::int32_t Game::vastmark_attempt(const fs::path& folder, std::uint32_t seed, std::string& failure) {
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (error && error != std::errc::no_such_file_or_directory) throw fs::filesystem_error("exists", folder, error);
    if (fs::exists(status)) {
        const std::int32_t map = recorded_vastmark_map(folder, seed);
        if (map == 0) failure = folder.filename().string() + " holds another level, or a damaged one";
        return map;
    }

    gen::ModData mod(data_folder_, folder);
    std::string problem;
    const auto levels = gen::generate_mission_level(mod, *vastmark_data_, seed, vastmark_source_map, problem);
    if (levels.empty()) {
        failure = first_line(problem);
        return 0;
    }
    // The records first, as the generator job writes them: a folder cut short holds no FIXED.DAT,
    // which makes the next run pass it by.
    gen::record_levels(mod, levels);
    mod.save();
    return levels.front().map;
}

bool Game::run_vastmark(std::int32_t difficulty) {
    const std::uint32_t first_seed = next_vastmark_seed_ != 0 ? next_vastmark_seed_ : random_vastmark_seed();
    std::uint32_t seed = first_seed;
    try {
        if (!vastmark_data_) vastmark_data_ = std::make_shared<const gen::GameData>(gen::GameData::load(data_folder_));
        fs::path folder;
        std::int32_t map = 0;
        std::string failure;
        for (int attempt = 0; attempt < vastmark_attempts && map == 0; ++attempt) {
            if (attempt != 0) ++seed;
            // Built from the number only: no outside text reaches the path.
            folder = mods_folder_ / ("mission-" + std::to_string(seed));
            map = vastmark_attempt(folder, seed, failure);
        }
        if (map == 0) {
            // One line for the whole run: each seed's report can run to dozens of lines.
            std::fprintf(stderr, "Halvrost: Vastmark: no level from seeds %u to %u; seed %u: %s\n",
                         static_cast<unsigned>(first_seed), static_cast<unsigned>(seed), static_cast<unsigned>(seed),
                         failure.c_str());
            show_vastmark_failure(failure);
            return false;
        }

        if (vastmark_seed_ == 0) {
            saved_mod_folder_ = mod_folder_;
            saved_save_folder_ = save_folder_;
            saved_start_map_ = start_map_;
            saved_start_egg_ = start_egg_;
        }
        switch_data_files(folder, folder / "SAVEGAME");
        vastmark_seed_ = seed;
        start_map_ = map;
        start_egg_ = vastmark_start_egg;
        // Paths are UTF-8 bytes on this system.
        std::printf("Halvrost: Vastmark, seed %u: map %d in %s\n", static_cast<unsigned>(seed), static_cast<int>(map),
                    folder.string().c_str());
        std::fflush(stdout);
        new_game(difficulty);
        return true;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "Halvrost: Vastmark: %s\n", failure.what());
        show_vastmark_failure(failure.what());
        return false;
    }
}

void Game::show_vastmark_failure(const std::string& reason) {
    std::string text = vastmark_failed;
    const std::vector<std::string> lines =
        wrap_text(fonts_, menu_font::message_box, reason, layer_width - 2 * failure_margin);
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : "\n") + lines[i];
    show_message(text);
}

void Game::menu_after_vastmark_failure() {
    if (message_box_)
        menu_after_message_ = 1;
    else
        open_menu(menu_after_failure_ != 0);
}

void Game::switch_data_files(const fs::path& mod_folder, const fs::path& save_folder) {
    if (mod_folder != mod_folder_) {
        DataPaths paths(data_folder_, mod_folder, paths_.language_folder);
        FlexArchive glob = open_flex_archive(paths.find("STATIC/GLOB.FLX"));
        FlexArchive fixed = open_flex_archive(paths.find("STATIC/FIXED.DAT"));
        // Put in force only when both opened, so a damaged archive leaves the old set whole.
        paths_ = std::move(paths);
        glob_archive_ = std::move(glob);
        fixed_archive_ = std::move(fixed);
        mod_folder_ = mod_folder;
    }
    if (save_folder != save_folder_) set_save_folder(save_folder);
}

void Game::leave_procedural_data() {
    if (vastmark_seed_ == 0) return;
    switch_data_files(saved_mod_folder_, saved_save_folder_);
    start_map_ = saved_start_map_;
    start_egg_ = saved_start_egg_;
    vastmark_seed_ = 0;
}

}  // namespace halvrost
