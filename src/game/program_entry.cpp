// The start-up of the game program in its fixed order: the command line, the data folder, the
// side folders, the Game, the first content, then the run.
#include "game/program_entry.h"

#include <exception>

#include "game/capture_run.h"
#include "game/command_line.h"
#include "game/game.h"
#include "game/gl_lighting_stand_in.h"
#include "game/online_plan.h"
#include "game/side_folders.h"
#include "gamedata/data_source.h"
#include "gamedata/install.h"
#include "gamedata/languages.h"
#include "lighting/ceiling_lights.h"
#include "world/world.h"

namespace halvrost {

namespace {

void use_side_folders(const LaunchOptions& options, const std::filesystem::path& executable_folder) {
    SideFolders folders = side_folders(executable_folder, options.mod_folder);
    set_languages_folder(folders.languages);
    set_coldmere_search_folders(std::move(folders.coldmere_candidates));
    set_light_folders(std::move(folders.light_folders));
}

// The graphics-processor lighting, tried once when lighting is on and not kept to the processor.
void ensure_gpu_lighting(Game& game, const LaunchOptions& options, std::unique_ptr<LightingGpu>& gpu,
                         std::ostream& err) {
    if (options.cpu_lighting || !game.settings().lighting) return;
    std::string error;
    gpu = make_gl_lighting(error);
    if (gpu) game.set_lighting_gpu(gpu.get());
    else err << "3D lighting on the processor: " << error << '\n';
}

void show_first_content(Game& game, const LaunchOptions& options) {
    switch (first_content(options)) {
    case FirstContent::title_menu: game.start_at_title(); break;
    case FirstContent::new_game: game.new_game(0); break;
    case FirstContent::load_file: game.load_file(options.load_file); break;
    case FirstContent::load_slot: game.load_slot(options.save_slot); break;
    }
}

void apply_display_options(Game& game, const LaunchOptions& options) {
    if (options.laser || options.laser_green) game.settings().lasersight = true;
    if (options.laser_green) game.settings().lasercolor = 1;
    if (options.original) game.toggle_original_display();
}

int run(const LaunchOptions& options, const std::filesystem::path& folder_as_typed, const ProgramHost& host) {
    prepare_data_folder(options.data_folder, options.disc_image);
    require_game_data(options.data_folder, folder_as_typed.string());
    use_side_folders(options, host.executable_folder);
    Game game(options.data_folder, {}, options.mod_folder);
    // The Game's online model comes with the menus' news and update entries; what the run forces
    // of the update-check setting holds already.
    const OnlinePlan online = online_plan(options, !host.executable_folder.empty());
    if (online.check_updates) game.settings().checkupdates = *online.check_updates;
    std::unique_ptr<LightingGpu> gpu;
    if (options.lighting) game.settings().lighting = true;
    ensure_gpu_lighting(game, options, gpu, host.err);
    game.set_auto_save_names(options.auto_save_names);
    if (options.has_start_map()) game.set_start(options.start_map, static_cast<std::uint16_t>(options.arrival_egg));
    if (options.cheat) game.world().cheats.enabled = 1;
    game.set_port_version(options.port_version);
    show_first_content(game, options);
    if (!options.movie_file.empty()) game.play_movie(options.movie_file, static_cast<MovieKind>(options.movie_kind));
    apply_display_options(game, options);
    Surface8 frame(options.frame_width, options.frame_height, 0);
    RenderStats stats;
    if (!options.capture_run()) {
        host.err << game_program_name << ": only capture runs (--png FILE) are possible in this build\n";
        return exit_fatal;
    }
    const int code = run_capture(game, options, frame, stats, host.out, host.err);
    game.set_lighting_gpu(nullptr);
    return code;
}

}  // namespace

int run_game_program(std::span<const std::string_view> arguments, const ProgramHost& host) {
    const CommandLine command = parse_command_line(arguments);
    if (!command.ok()) {
        host.err << command.error << '\n';
        return exit_fatal;
    }
    if (command.action == CommandLineAction::print_version) {
        host.out << version_line();
        return exit_ok;
    }
    try {
        if (command.action == CommandLineAction::check_online || !command.options.install_folder.empty())
            throw std::runtime_error("the online check and the update install are not part of this build");
        return run(command.options, command.options.data_folder, host);
    } catch (const std::exception& error) {
        return report_fatal_error(host.err, error.what(), host.message_box);
    }
}

}  // namespace halvrost
