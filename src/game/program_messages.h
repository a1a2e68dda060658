#pragma once
// The texts and exit codes of the game program's entry: the version line, the usage, fatal errors,
// the missing-data message and the status line of a capture run.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace halvrost {

inline constexpr const char* game_program_name = "halvrost-ashgrave";

// Exit codes of the game program.
inline constexpr int exit_ok = 0;
inline constexpr int exit_fatal = 1;          // a fatal error, a refused command line, a failed restart
inline constexpr int exit_script_faults = 2;  // a capture run whose scripts faulted

// "halvrost-ashgrave v1.96.0\n": always the built-in version, whatever --port-version says.
std::string version_line();

// The command line's forms, then each option the command line reads (command_line_options) with
// its values and meaning, by section; for --help.
std::string usage_text();

// "no game data in '<folder as typed>': copy the files of an install of the game (French 1.08,
// US 1.23 or English 1.01) there, or its .iso image (GAME.GOG in the GOG release)"
std::string no_game_data_message(std::string_view folder_as_typed);

// Fails with std::runtime_error(no_game_data_message(folder_as_typed)) unless the data folder
// holds a "STATIC" folder; a file-system error while looking fails with the system's own text
// (std::filesystem::filesystem_error).
void require_game_data(const std::filesystem::path& data_folder, std::string_view folder_as_typed);

// Shows a fatal error to the user (title, text). The program passes the SDL message box; tests and
// unattended runs pass one that returns at once, since a box under a display server waits for a
// click.
using FatalMessageBox = std::function<void(std::string_view title, std::string_view text)>;

// The end of a run by a fatal error: "error: <message>\n" on `err`, then the message box (when
// given) titled with the program's name. Returns exit_fatal.
int report_fatal_error(std::ostream& err, std::string_view message, const FatalMessageBox& box);

// exit_script_faults when scripts faulted, else exit_ok.
int capture_exit_code(std::size_t script_faults);

// The figures of the status line.
struct StatusFigures {
    std::int32_t camera_x = 0;
    std::int32_t camera_y = 0;
    std::int32_t camera_z = 0;
    double frame_rate = 0;  // a capture run always shows 0
    std::size_t processes = 0;
    std::size_t items = 0;
    std::size_t drawn = 0;
    std::size_t script_faults = 0;
    std::size_t missing_intrinsic_calls = 0;
};

// "halvrost  camera (%d, %d, %d)  %.0f fps  processes %zu  items %zu drawn %zu  usecode faults %zu
// missing intrinsic calls %zu" (two spaces between the groups), at most 255 characters.
std::string status_line(const StatusFigures& figures);

}  // namespace halvrost
