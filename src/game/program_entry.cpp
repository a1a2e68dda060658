// The start-up of the game program in its fixed order: the command line, the data folder, the
// side folders, the Game, the first content, then the run.
#include "game/program_entry.h"

#include <exception>

#include "game/capture_run.h"
#include "game/command_line.h"
#include "game/game.h"
#include "game/gpu_lighting.h"
#include "game/online_start.h"
#include "game/seasonal_date.h"
#include "game/side_folders.h"
#include "game/update_restart.h"
#include "gamedata/data_source.h"
#include "gamedata/install.h"
#include "gamedata/languages.h"
#include "lighting/ceiling_lights.h"
#include "update/online_commands.h"
#include "world/world.h"

namespace halvrost {

namespace {

// run calls this before building the Game, so the language, search and light folders are in place
// when it is made.
void use_side_folders(const LaunchOptions& options, const std::filesystem::path& executable_folder) {
    SideFolders folders = side_folders(executable_folder, options.mod_folder);
    set_languages_folder(folders.languages);
    set_coldmere_search_folders(std::move(folders.coldmere_candidates));
    set_light_folders(std::move(folders.light_folders));
}

// first_content picks which one of the four starts the options ask for; only that one is called.
void show_first_content(Game& game, const LaunchOptions& options) {
    switch (first_content(options)) {
    case FirstContent::title_menu: game.start_at_title(); break;
    case FirstContent::new_game: game.new_game(0); break;
    case FirstContent::load_file: game.load_file(options.load_file); break;
    case FirstContent::load_slot: game.load_slot(options.save_slot); break;
    }
}

// laser_green alone both turns the sight on and sets colour 1. The original display is toggled,
// not set, so a second call would undo it.
void apply_display_options(Game& game, const LaunchOptions& options) {
    if (options.laser || options.laser_green) game.settings().lasersight = true;
    if (options.laser_green) game.settings().lasercolor = 1;
    if (options.original) game.toggle_original_display();
}

// code is what the program returns when no restart is asked; restart is set only by the
// interactive run.
struct RunEnd {
    int code = exit_ok;
    bool restart = false;  // an installed update asks for the program to start again
};

// Any failure here throws and is caught in run_game_program. prepare_data_folder runs before
// require_game_data, so the STATIC check sees the folder as prepared, from the disc image when one
// is given.
RunEnd run(const LaunchOptions& options, const std::filesystem::path& folder_as_typed, const ProgramHost& host) {
    prepare_data_folder(options.data_folder, options.disc_image);
    require_game_data(options.data_folder, folder_as_typed.string());
    use_side_folders(options, host.executable_folder);
    Game game(options.data_folder, {}, options.mod_folder);
    start_online_side(game, options, host.executable, host.open_url);
    // processor_only and the lighting setting are both set before ensure_gpu_lighting, which is
    // handed the gpu and the game.
    GpuLighting gpu;
    gpu.processor_only = options.cpu_lighting;
    if (options.lighting) game.settings().lighting = true;
    ensure_gpu_lighting(gpu, game, host.err);
    game.set_auto_save_names(options.auto_save_names);
    game.set_late_december(is_late_december(host.local_time()));
    // The arrival egg is narrowed to 16 bits, and only when a start map is given.
    if (options.has_start_map()) game.set_start(options.start_map, static_cast<std::uint16_t>(options.arrival_egg));
    if (options.cheat) game.world().cheats.enabled = 1;
    show_first_content(game, options);
    // The movie's first picture is the view as these options show it.
    apply_display_options(game, options);
    if (!options.movie_file.empty()) game.play_movie(options.movie_file, static_cast<MovieKind>(options.movie_kind));
    Surface8 frame(options.frame_width, options.frame_height, 0);
    RenderStats stats;
    RunEnd end;
    // A capture run wins over a window even when the host offers an interactive run; with neither,
    // the run ends with exit_fatal and one line on err.
    if (options.capture_run()) {
        end.code = run_capture(game, options, frame, stats, host.out, host.err, gpu.object.get());
    } else if (host.interactive) {
        end.restart = host.interactive(game, options, frame, stats, gpu, host.err);
    } else {
        host.err << game_program_name << ": only capture runs (--png FILE) are possible in this build\n";
        end.code = exit_fatal;
    }
    // Clears the Game's lighting GPU before gpu, declared after game and so destroyed before it,
    // goes away.
    game.set_lighting_gpu(nullptr);
    return end;
}

}  // namespace

// Order: a refused command line, then --help and --version, which need neither data nor the error
// handler, then the online check, the install and the run.
int run_game_program(std::span<const std::string_view> arguments, const ProgramHost& host) {
    const CommandLine command = parse_command_line(arguments);
    if (!command.ok()) {
        host.err << command.error << '\n';
        return exit_fatal;
    }
    if (command.action == CommandLineAction::print_usage) {
        host.out << usage_text();
        return exit_ok;
    }
    if (command.action == CommandLineAction::print_version) {
        host.out << version_line();
        return exit_ok;
    }
    RunEnd end;
    // A std::exception from the online check, the install or the run becomes one fatal report on
    // err and in the message box.
    try {
        // Both online forms need neither a window nor game data, and always go over HTTP.
        if (command.action == CommandLineAction::check_online) return print_online_check(host.out);
        // A non-empty install folder means an update install; only the executable's file name is
        // passed on.
        if (!command.options.install_folder.empty())
            return install_update(command.options.install_folder, host.executable.filename().string(), host.out,
                                  host.err);
        end = run(command.options, command.options.data_folder, host);
    } catch (const std::exception& error) {
        return report_fatal_error(host.err, error.what(), host.message_box);
    }
    // The restart comes after the Game and SDL are gone, outside the error handler.
    if (!end.restart) return end.code;
    // shut_down may be empty; the restart is tried either way.
    if (host.shut_down) host.shut_down();
    // Its result is the program's exit code.
    return restart_after_update(host.executable, host.err);
}

}  // namespace halvrost
