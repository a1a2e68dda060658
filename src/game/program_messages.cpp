/*
 * Builds the game program's texts and picks its exit codes: the version line, the --help text laid
 * out from the command line's option table, the missing-data message and the check that throws it,
 * the fatal-error report, and a run's status line. usage_text works with section_title and
 * shown_form to give each section one title and start every option's meaning in one shared column.
 * The functions share no state; each returns a fresh string or writes to the stream it is given.
 */
#include "game/program_messages.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "game/command_line.h"
#include "game/launch_options.h"

namespace halvrost {

namespace {

// snprintf cuts the status line at this size, so a longer line loses its end instead of running
// past the buffer.
constexpr std::size_t status_line_capacity = 256;  // 255 characters and the terminator

}  // namespace

// Joins the name and the version with one space and ends with a newline.
std::string version_line() { return std::string(game_program_name) + " " + built_in_port_version + "\n"; }

namespace {

constexpr std::string_view usage_header =
    "usage: halvrost-ashgrave [DATA] [options]\n"
    "DATA is the game's data folder (default \"data\") or a disc image (.iso, .gog, .bin, .cue).\n"
    "Without a start option the title menu opens.\n";

// Each section's title line; the program's own options follow a blank line.
std::string_view section_title(OptionSection section) {
    switch (section) {
        case OptionSection::start:
            return "start:";
        case OptionSection::display:
            return "display:";
        case OptionSection::movies:
            return "movies:";
        case OptionSection::capture:
            return "capture run without a window (--png starts it):";
        case OptionSection::online:
            return "online:";
        case OptionSection::program:
            break;
    }
    return "";
}

// The option's name and values as the usage text shows them.
std::string shown_form(const OptionHelp& option) {
    // An option without values shows its name alone with no trailing space; name --png and values
    // FILE give "--png FILE".
    return option.values.empty() ? std::string(option.name)
                                 : std::string(option.name) + ' ' + std::string(option.values);
}

}  // namespace

std::string usage_text() {
    const std::vector<OptionHelp> options = command_line_options();
    // First pass: the widest shown form over all options sets the column where every meaning
    // starts.
    std::size_t column = 0;
    for (const OptionHelp& option : options) column = std::max(column, shown_form(option).size());
    std::string text(usage_header);
    for (std::size_t n = 0; n < options.size(); ++n) {
        const OptionHelp& option = options[n];
        // A title is written only when the section changes from the option before, so options of
        // one section must be adjacent in command_line_options to share a title.
        if (n == 0 || option.section != options[n - 1].section) {
            const std::string_view title = section_title(option.section);
            // An empty title adds only the blank line.
            text += '\n' + std::string(title) + (title.empty() ? "" : "\n");
        }
        const std::string form = shown_form(option);
        // Padding to column + 2 leaves the widest form two spaces before its meaning; with column
        // 12, a 10-character form gets 4 spaces. No form is wider than column, so the count cannot
        // underflow.
        text += "  " + form + std::string(column + 2 - form.size(), ' ') + std::string(option.meaning) + '\n';
    }
    return text;
}

std::string no_game_data_message(std::string_view folder_as_typed) {
    return "no game data in '" + std::string(folder_as_typed) +
           "': copy the files of an install of the game (French 1.08, US 1.23 or English 1.01) there, or its .iso "
           "image (GAME.GOG in the GOG release)";
}

void require_game_data(const std::filesystem::path& data_folder, std::string_view folder_as_typed) {
    // Only a STATIC folder inside the data folder is looked for; the message names the folder as
    // the user typed it, not the joined path.
    if (!std::filesystem::is_directory(data_folder / "STATIC")) {
        throw std::runtime_error(no_game_data_message(folder_as_typed));
    }
}

int report_fatal_error(std::ostream& err, std::string_view message, const FatalMessageBox& box) {
    // Flushed before the message box so the text is out while the box waits for a click.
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
