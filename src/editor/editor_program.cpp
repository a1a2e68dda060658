/*
 * Starts the editor in a fixed order: it reads the arguments, answers --help, checks that the data
 * folder holds STATIC/FIXED.DAT, sets the interface language from the recognised game data, and
 * then runs either one job or the host's window. Only the command-line reading and the folder test
 * are inside the try, and an exception from either is reported as "error: " plus its message with
 * exit code 1. The host supplies the output streams, the game program's path and the window
 * runner. The job and window runners each return their own exit code, which is passed on
 * unchanged.
 */
#include "editor/editor_program.h"

#include <stdexcept>
#include <system_error>

#include "editor/editor_command_line.h"
#include "editor/editor_jobs.h"
#include "gamedata/game_data_version.h"
#include "gamedata/languages.h"

namespace halvrost::editor {

namespace {

// This is the file name that game_program_beside joins to the editor's folder.
constexpr const char* game_program_name = "halvrost-ashgrave";

// True when the folder holds the game's FIXED.DAT; a test that fails other than "not found"
// throws.
bool holds_game_data(const std::filesystem::path& data_folder) {
    // The error_code overload of exists turns a missing file into false instead of an exception.
    std::error_code error;
    const bool found = std::filesystem::exists(data_folder / "STATIC" / "FIXED.DAT", error);
    // Any other failure, such as refused access to the folder, is thrown so that the caller's
    // catch reports it with exit code 1.
    if (error && error != std::errc::no_such_file_or_directory)
        throw std::filesystem::filesystem_error("cannot test the data folder", data_folder, error);
    return found;
}

int run_chosen(const EditorCommandLine& line, const EditorHost& host) {
    // The job kind alone picks the branch. The pieces, mission and generator kinds return their
    // job's result, and window falls through to the code below the switch.
    const EditorJob job = choose_editor_job(line);
    const EditorJobStreams streams{host.out, host.err};
    const std::filesystem::path& data = line.options.data_folder;
    switch (job.kind) {
        case EditorJobKind::pieces:
            return run_pieces_job(data, line.pieces_map, streams);
        case EditorJobKind::mission:
            return run_mission_job(data, job.mod_folder, job.seed, line.source_map, streams);
        case EditorJobKind::generator:
            return run_generator_cli(data, job.mod_folder, job.seed, line.level_count, line.biome,
                                     line.regenerate_folder, streams);
        case EditorJobKind::window:
            break;
    }
    // The command line does not give the game program's path, so the options are copied and the
    // host's path is filled in before they move to the window.
    EditorOptions options = line.options;
    options.game_program = host.game_program;
    return host.run_window(std::move(options), {line.screenshot, line.screenshot_frames});
}

}  // namespace

std::filesystem::path game_program_beside(const std::filesystem::path& editor_folder) {
    // For example, an editor folder "bin" gives "bin/halvrost-ashgrave", and an empty folder gives
    // just "halvrost-ashgrave", to be found as a bare name.
    return editor_folder.empty() ? std::filesystem::path(game_program_name) : editor_folder / game_program_name;
}

int run_editor_program(std::span<const std::string_view> arguments, const EditorHost& host) {
    // The command line is declared outside the try so that it can still be used after the checks
    // have passed.
    EditorCommandLine line;
    try {
        line = read_editor_command_line(arguments);
        if (line.help) {
            host.out << editor_usage_text();
            return 0;
        }
        if (!holds_game_data(line.options.data_folder)) {
            host.err << "no game data in '" << line.options.data_folder.string()
                     << "' (STATIC/FIXED.DAT): give the game's data folder\n";
            return 1;
        }
    } catch (const std::exception& error) {  // the command line's boundary (docs/errors.md)
        host.err << "error: " << error.what() << '\n';
        return 1;
    }
    // The language is set before any job or window runs, so their texts follow the language of the
    // recognised game data.
    set_game_data_language(game_data_language_of(recognise_game_data(line.options.data_folder).language));
    return run_chosen(line, host);
}

}  // namespace halvrost::editor
