#include "game/program_messages.h"

#include <cstdio>
#include <stdexcept>

#include "game/launch_options.h"

namespace halvrost {

namespace {

constexpr std::size_t status_line_capacity = 256;  // 255 characters and the terminator

}  // namespace

std::string version_line() { return std::string(game_program_name) + " " + built_in_port_version + "\n"; }

std::string no_game_data_message(std::string_view folder_as_typed) {
    return "no game data in '" + std::string(folder_as_typed) +
           "': copy the files of an install of the game (French 1.08, US 1.23 or English 1.01) there, or its .iso "
           "image (GAME.GOG in the GOG release)";
}

void require_game_data(const std::filesystem::path& data_folder, std::string_view folder_as_typed) {
    if (!std::filesystem::is_directory(data_folder / "STATIC")) {
        throw std::runtime_error(no_game_data_message(folder_as_typed));
    }
}

int report_fatal_error(std::ostream& err, std::string_view message, const FatalMessageBox& box) {
    err << "error: " << message << "\n" << std::flush;
    if (box) box(game_program_name, message);
    return exit_fatal;
}

int capture_exit_code(std::size_t script_faults) { return script_faults > 0 ? exit_script_faults : exit_ok; }

std::string status_line(const StatusFigures& f) {
    char line[status_line_capacity];
    std::snprintf(line, sizeof line,
                  "halvrost  camera (%d, %d, %d)  %.0f fps  processes %zu  items %zu drawn %zu  usecode faults %zu  "
                  "missing intrinsic calls %zu",
                  static_cast<int>(f.camera_x), static_cast<int>(f.camera_y), static_cast<int>(f.camera_z), f.frame_rate,
                  f.processes, f.items, f.drawn, f.script_faults, f.missing_intrinsic_calls);
    return line;
}

}  // namespace halvrost
