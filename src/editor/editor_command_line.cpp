/*
 * Turns the editor's arguments into an EditorCommandLine, then picks the one job they ask for. A
 * single table drives both the argument loop and the help text. Each entry in it holds a name, a
 * value label, a meaning and a plain reader function. Numeric values go through strtoll with an
 * errno check and a range check against the target type, and a bad value throws std::runtime_error
 * naming the option and its text. Only --center reads leniently and clamps instead of throwing.
 * choose_editor_job then ranks the jobs in a fixed order and builds default mod folders from the
 * seed's low 32 bits.
 */
#include "editor/editor_command_line.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace halvrost::editor {

namespace {

// The outcome of one strtoll call, kept whole so each caller can choose how strict to be about
// what follows the digits.
struct Parsed {
    long long value = 0;
    std::size_t used = 0;  // characters read, white space included; 0 when no number was there
    bool overflow = false;
};

// strtoll as the standard conversions use it: leading white space, a sign, digits in `base`.
Parsed parse_prefix(std::string_view text, int base) {
    // strtoll needs a null-terminated string and a string_view need not end in one, so the text is
    // copied first.
    const std::string copy(text);
    char* end = nullptr;
    // strtoll sets errno only on failure, so a stale ERANGE left by an earlier call would wrongly
    // mark this one as overflowing.
    errno = 0;
    const long long value = std::strtoll(copy.c_str(), &end, base);
    // When nothing converts, strtoll points end at the start, which makes used 0.
    return {value, static_cast<std::size_t>(end - copy.c_str()), errno == ERANGE};
}

std::runtime_error refused(std::string_view option, std::string_view text, const char* why) {
    return std::runtime_error(std::string(option) + ": '" + std::string(text) + "' " + why);
}

template <typename T>
T number_value(std::string_view option, std::string_view text, int base) {
    const Parsed parsed = parse_prefix(text, base);
    // Only the prefix must parse here: "x" is refused, but "12abc" gives 12 for every option
    // except the seeds.
    if (parsed.used == 0) throw refused(option, text, "is not a number");
    // For int32 options, "99999999999" fits a long long but exceeds 2147483647 and is refused. For
    // int64 seeds only the ERANGE flag can catch a value that is too large.
    if (parsed.overflow || parsed.value < std::numeric_limits<T>::min() ||
        parsed.value > std::numeric_limits<T>::max())
        throw refused(option, text, "is out of range");
    return static_cast<T>(parsed.value);
}

constexpr int decimal = 10;
constexpr int any_base = 0;  // "0x" hexadecimal, leading-0 octal, else decimal

// A seed is read whole: the digits before a typing slip ("12x") would make another level than the
// one asked for, without a word.
std::int64_t seed_value(std::string_view option, std::string_view text) {
    // "12x" uses 2 of 3 characters and is refused, and so is trailing white space, while leading
    // white space passes. Empty text uses 0 of 0 and passes this test, but number_value then
    // refuses it.
    if (parse_prefix(text, any_base).used != text.size()) throw refused(option, text, "is not a number");
    return number_value<std::int64_t>(option, text, any_base);
}

// Clamps rather than throws, so --center never fails. 3000000000 becomes 2147483647, and an ERANGE
// result, which strtoll pins at the long long limits, clamps the same way.
std::int32_t clamped_int(long long value) {
    constexpr long long low = std::numeric_limits<std::int32_t>::min();
    constexpr long long high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < low ? low : (value > high ? high : value));
}

// One lenient part of --center; the rest of the text after it.
std::string_view center_part(std::string_view text, std::int32_t& out) {
    const Parsed parsed = parse_prefix(text, decimal);
    // With no digits the part reads 0 and nothing is consumed, so the rest still begins with the
    // offending character.
    out = parsed.used == 0 ? 0 : clamped_int(parsed.value);
    return text.substr(parsed.used);
}

using Line = EditorCommandLine;

std::filesystem::path path_value(std::string_view value) { return std::filesystem::path(std::string(value)); }

// Pointer-to-member template arguments give each table row its own plain function, as
// EditorOption::read must be a function pointer rather than a capturing closure.
template <std::int32_t Line::*member>
void read_decimal(Line& line, std::string_view name, std::string_view value) {
    line.*member = number_value<std::int32_t>(name, value, decimal);
}

// Reads in any base, so --map 0x10 selects map 16.
template <std::int32_t EditorOptions::*member>
void read_any_base(Line& line, std::string_view name, std::string_view value) {
    line.options.*member = number_value<std::int32_t>(name, value, any_base);
}

template <std::int64_t Line::*member>
void read_seed(Line& line, std::string_view name, std::string_view value) {
    line.*member = seed_value(name, value);
}

void read_help(Line& line, std::string_view, std::string_view) { line.help = true; }

// The listing order here is the usage order. All the lambdas capture nothing, so they convert to
// the read function pointer.
const std::array options_table{
    EditorOption{"--mod", "DIR", "the mod folder that Save and the jobs write into (default mods/mon-niveau)",
                 [](Line& line, std::string_view, std::string_view value) {
                     line.options.mod_folder = path_value(value);
                     // mod_folder already holds a default, so this flag is the only way
                     // choose_editor_job can tell that --mod was given.
                     line.mod_given = true;
                 }},
    EditorOption{"--map", "N", "the map opened at start (default 1)", &read_any_base<&EditorOptions::start_map>},
    EditorOption{"--new-map", "", "make a new map at start and save it",
                 [](Line& line, std::string_view, std::string_view) { line.options.make_new_map = true; }},
    EditorOption{"--center", "X,Y,Z", "centre the view on this world point at start",
                 [](Line& line, std::string_view, std::string_view value) { read_center(value, line.options); }},
    EditorOption{"--select-shape", "N", "select the first item of shape N at start and centre on it",
                 &read_any_base<&EditorOptions::select_shape>},
    EditorOption{
        "--prefabs", "DIR", "the prefabs folder (default prefabs)",
        [](Line& line, std::string_view, std::string_view value) { line.options.prefabs_folder = path_value(value); }},
    EditorOption{"--screenshot", "FILE", "write a frame of the window to FILE as a BMP picture and quit",
                 [](Line& line, std::string_view, std::string_view value) { line.screenshot = std::string(value); }},
    EditorOption{"--frames", "N", "the frame --screenshot writes (default 60)",
                 &read_decimal<&Line::screenshot_frames>},
    EditorOption{"--generate", "SEED", "generate levels from SEED into the mod folder (default mods/gen-SEED)",
                 &read_seed<&Line::generate_seed>},
    EditorOption{"--levels", "N", "the number of levels --generate makes (default 1)",
                 &read_decimal<&Line::level_count>},
    EditorOption{"--biome", "B", "the biome of the generated levels (default: drawn at random)",
                 &read_decimal<&Line::biome>},
    EditorOption{
        "--regenerate", "DIR", "rebuild the levels that DIR/VASTMARK.JSON records, into DIR or --mod",
        [](Line& line, std::string_view, std::string_view value) { line.regenerate_folder = path_value(value); }},
    EditorOption{"--pieces", "MAP", "print the rooms of map MAP as set pieces", &read_decimal<&Line::pieces_map>},
    EditorOption{"--mission", "SEED",
                 "generate a mission level from SEED into the mod folder (default mods/mission-SEED)",
                 &read_seed<&Line::mission_seed>},
    EditorOption{"--source", "MAP", "the map whose rooms the mission level is cut from (default 1)",
                 &read_decimal<&Line::source_map>},
    EditorOption{"--help", "", "print this help and exit", &read_help},
    EditorOption{"-h", "", "the same as --help", &read_help},
};

constexpr std::string_view usage_forms =
    "halvrost-ashgrave-editor [data] [--mod DIR] [--map N]\n"
    "halvrost-ashgrave-editor [data] --generate SEED [--levels N] [--biome B] [--mod DIR]\n"
    "halvrost-ashgrave-editor [data] --regenerate DIR [--mod DIR]   (DIR/VASTMARK.JSON)\n"
    "halvrost-ashgrave-editor [data] --pieces MAP   (the map's rooms as set pieces)\n"
    "halvrost-ashgrave-editor [data] --mission SEED [--source MAP] [--mod DIR]\n"
    "data is the game's data folder (default \"data\").\n";

// The option's name and value as the usage text shows them.
std::string shown_form(const EditorOption& option) {
    // Gives "--map N" for an option with a value, or just "--help" for one without.
    return option.value.empty() ? std::string(option.name) : std::string(option.name) + ' ' + std::string(option.value);
}

// One line an option: its form, then its meaning in a column after the longest form.
std::string help_lines(std::span<const EditorOption> options) {
    // The column is the widest form, "--screenshot FILE" at 17 characters, so every meaning starts
    // 21 characters in, after the two-space indent.
    std::size_t column = 0;
    for (const EditorOption& option : options) column = std::max(column, shown_form(option).size());
    std::string text;
    for (const EditorOption& option : options) {
        const std::string form = shown_form(option);
        // The padding is always at least two spaces: "--help" gets 17 + 2 − 6 = 13.
        text += "  " + form + std::string(column + 2 - form.size(), ' ') + std::string(option.meaning) + '\n';
    }
    return text;
}

const EditorOption* find_option(std::string_view name) {
    // Matches names exactly and returns the first hit, so an abbreviation or "--map=3" is not
    // found.
    const auto found = std::ranges::find(options_table, name, &EditorOption::name);
    return found == options_table.end() ? nullptr : &*found;
}

}  // namespace

void read_center(std::string_view value, EditorOptions& options) {
    std::string_view rest = center_part(value, options.center_x);
    if (!rest.starts_with(',')) return;
    rest = center_part(rest.substr(1), options.center_y);
    if (!rest.starts_with(',')) return;
    center_part(rest.substr(1), options.center_z);
}

std::span<const EditorOption> editor_options() { return options_table; }

std::string editor_usage_text() { return std::string(usage_forms) + "\noptions:\n" + help_lines(options_table); }

EditorCommandLine read_editor_command_line(std::span<const std::string_view> arguments) {
    // The defaults are set before the loop so that later arguments override them.
    EditorCommandLine line;
    line.options.data_folder = "data";
    line.options.mod_folder = "mods/mon-niveau";
    line.options.prefabs_folder = "prefabs";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const EditorOption* option = find_option(argument);
        // A flag is read with an empty value and never consumes the next argument.
        if (option != nullptr && option->value.empty()) {
            option->read(line, argument, {});
            // Returning here skips every later argument, including ones that would otherwise
            // throw.
            if (line.help) return line;  // nothing after a help request is read
        } else if (option != nullptr && i + 1 < arguments.size()) {
            // The next argument is taken as the value even if it looks like an option: "--map
            // --help" throws "--map: '--help' is not a number".
            option->read(line, argument, arguments[++i]);
        } else {
            // Unknown options, plain words and a value-taking option that stands last all land
            // here as the data folder.
            line.options.data_folder = path_value(argument);
        }
    }
    return line;
}

EditorJob choose_editor_job(const EditorCommandLine& line) {
    const std::filesystem::path& given = line.options.mod_folder;
    // Pieces ranks above every other job, whatever seeds were also given.
    if (line.pieces_map >= 0) return {EditorJobKind::pieces, given, 0};
    // The jobs use the seed's low 32 bits, and the default folders are named after the seed used.
    if (line.mission_seed >= 0) {
        // The cast keeps the low 32 bits: 4294967297 becomes 1, giving "mods/mission-1".
        const auto seed = static_cast<std::uint32_t>(line.mission_seed);
        const std::filesystem::path folder =
            line.mod_given ? given : std::filesystem::path("mods/mission-" + std::to_string(seed));
        return {EditorJobKind::mission, folder, seed};
    }
    if (line.generate_seed >= 0 || !line.regenerate_folder.empty()) {
        // A regenerate-only run has no seed and uses 0. With both --generate and --regenerate but
        // no --mod, the regenerate folder is used together with the --generate seed.
        const auto seed = static_cast<std::uint32_t>(line.generate_seed < 0 ? 0 : line.generate_seed);
        std::filesystem::path folder = given;
        if (!line.mod_given)
            folder = line.regenerate_folder.empty() ? std::filesystem::path("mods/gen-" + std::to_string(seed))
                                                    : line.regenerate_folder;
        return {EditorJobKind::generator, folder, seed};
    }
    // No job option was given, so the window opens on the given or default mod folder.
    return {EditorJobKind::window, given, 0};
}

}  // namespace halvrost::editor
