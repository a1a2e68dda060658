#include "game/program_messages.h"

#include <cstdio>
#include <stdexcept>

#include "game/launch_options.h"

namespace halvrost {

namespace {

constexpr std::size_t status_line_capacity = 256;  // 255 characters and the terminator

}  // namespace

std::string version_line() { return std::string(game_program_name) + " " + built_in_port_version + "\n"; }

std::string_view usage_text() {
    return "usage: halvrost-ashgrave [DATA] [options]\n"
           "DATA is the game's data folder (default \"data\") or a disc image (.iso, .gog, .bin, .cue).\n"
           "Without a start option the title menu opens.\n"
           "\n"
           "start:\n"
           "  --new-game                 a new game\n"
           "  --map N [--egg N]          a new game on map N, at arrival egg N (default 30)\n"
           "  --save N                   load save slot N (1 to 13)\n"
           "  --load FILE                load a saved-game file\n"
           "  --mod DIR                  play a mod folder's maps\n"
           "  --auto-save-names          name saves by date and time\n"
           "display:\n"
           "  --fullscreen  --classic  --original  --perf  --debug-title\n"
           "  --size WxH  --gamma X\n"
           "  --lighting  --cpu-lighting  --laser  --laser-green\n"
           "movies:\n"
           "  --movie FILE  --movie-overlay FILE\n"
           "capture run without a window (--png starts it):\n"
           "  --png FILE  --frames N  --wav FILE  --save-to FILE\n"
           "  --walk  --fire  --turn N  --use ITEM  --hit ITEM  --scroll DX DY\n"
           "  --menu  --menu-load  --menu-credits  --menu-options  --menu-gamepad  --menu-display\n"
           "  --menu-new  --menu-vastmark  --menu-news\n"
           "online:\n"
           "  --offline  --online-from DIR  --online-ask  --port-version TEXT\n"
           "  --check-online             check for a release and exit\n"
           "  --install-update DIR       install the latest release into DIR and exit\n"
           "\n"
           "  --version                  print the version and exit\n"
           "  -h, --help                 print this help and exit\n";
}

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
