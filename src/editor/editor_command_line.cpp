#include "editor/editor_command_line.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace halvrost::editor {

namespace {

struct Parsed {
    long long value = 0;
    std::size_t used = 0;  // characters read, white space included; 0 when no number was there
    bool overflow = false;
};

// strtoll as the standard conversions use it: leading white space, a sign, digits in `base`.
Parsed parse_prefix(std::string_view text, int base) {
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(copy.c_str(), &end, base);
    return {value, static_cast<std::size_t>(end - copy.c_str()), errno == ERANGE};
}

std::runtime_error refused(std::string_view option, std::string_view text, const char* why) {
    return std::runtime_error(std::string(option) + ": '" + std::string(text) + "' " + why);
}

template <typename T>
T number_value(std::string_view option, std::string_view text, int base) {
    const Parsed parsed = parse_prefix(text, base);
    if (parsed.used == 0) throw refused(option, text, "is not a number");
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
    if (parse_prefix(text, any_base).used != text.size()) throw refused(option, text, "is not a number");
    return number_value<std::int64_t>(option, text, any_base);
}

std::int32_t clamped_int(long long value) {
    constexpr long long low = std::numeric_limits<std::int32_t>::min();
    constexpr long long high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < low ? low : (value > high ? high : value));
}

// One lenient part of --center; the rest of the text after it.
std::string_view center_part(std::string_view text, std::int32_t& out) {
    const Parsed parsed = parse_prefix(text, decimal);
    out = parsed.used == 0 ? 0 : clamped_int(parsed.value);
    return text.substr(parsed.used);
}

bool takes_value(std::string_view name) {
    for (std::string_view option : {"--mod", "--generate", "--regenerate", "--levels", "--biome", "--pieces",
                                    "--mission", "--source", "--map", "--screenshot", "--frames", "--prefabs",
                                    "--center", "--select-shape"})
        if (name == option) return true;
    return false;
}

void read_value(EditorCommandLine& line, std::string_view name, std::string_view value) {
    EditorOptions& options = line.options;
    if (name == "--mod") {
        options.mod_folder = std::filesystem::path(std::string(value));
        line.mod_given = true;
    } else if (name == "--generate") {
        line.generate_seed = seed_value(name, value);
    } else if (name == "--regenerate") {
        line.regenerate_folder = std::filesystem::path(std::string(value));
    } else if (name == "--levels") {
        line.level_count = number_value<std::int32_t>(name, value, decimal);
    } else if (name == "--biome") {
        line.biome = number_value<std::int32_t>(name, value, decimal);
    } else if (name == "--pieces") {
        line.pieces_map = number_value<std::int32_t>(name, value, decimal);
    } else if (name == "--mission") {
        line.mission_seed = seed_value(name, value);
    } else if (name == "--source") {
        line.source_map = number_value<std::int32_t>(name, value, decimal);
    } else if (name == "--map") {
        options.start_map = number_value<std::int32_t>(name, value, any_base);
    } else if (name == "--screenshot") {
        line.screenshot = std::string(value);
    } else if (name == "--frames") {
        line.screenshot_frames = number_value<std::int32_t>(name, value, decimal);
    } else if (name == "--prefabs") {
        options.prefabs_folder = std::filesystem::path(std::string(value));
    } else if (name == "--center") {
        read_center(value, options);
    } else if (name == "--select-shape") {
        options.select_shape = number_value<std::int32_t>(name, value, any_base);
    }
}

}  // namespace

void read_center(std::string_view value, EditorOptions& options) {
    std::string_view rest = center_part(value, options.center_x);
    if (!rest.starts_with(',')) return;
    rest = center_part(rest.substr(1), options.center_y);
    if (!rest.starts_with(',')) return;
    center_part(rest.substr(1), options.center_z);
}

EditorCommandLine read_editor_command_line(std::span<const std::string_view> arguments) {
    EditorCommandLine line;
    line.options.data_folder = "data";
    line.options.mod_folder = "mods/mon-niveau";
    line.options.prefabs_folder = "prefabs";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            line.help = true;
            return line;
        }
        if (argument == "--new-map") {
            line.options.make_new_map = true;
        } else if (takes_value(argument) && i + 1 < arguments.size()) {
            read_value(line, argument, arguments[++i]);
        } else {
            line.options.data_folder = std::filesystem::path(std::string(argument));
        }
    }
    return line;
}

EditorJob choose_editor_job(const EditorCommandLine& line) {
    const std::filesystem::path& given = line.options.mod_folder;
    if (line.pieces_map >= 0) return {EditorJobKind::pieces, given, 0};
    // The jobs use the seed's low 32 bits, and the default folders are named after the seed used.
    if (line.mission_seed >= 0) {
        const auto seed = static_cast<std::uint32_t>(line.mission_seed);
        const std::filesystem::path folder =
            line.mod_given ? given : std::filesystem::path("mods/mission-" + std::to_string(seed));
        return {EditorJobKind::mission, folder, seed};
    }
    if (line.generate_seed >= 0 || !line.regenerate_folder.empty()) {
        const auto seed = static_cast<std::uint32_t>(line.generate_seed < 0 ? 0 : line.generate_seed);
        std::filesystem::path folder = given;
        if (!line.mod_given)
            folder = line.regenerate_folder.empty() ? std::filesystem::path("mods/gen-" + std::to_string(seed))
                                                    : line.regenerate_folder;
        return {EditorJobKind::generator, folder, seed};
    }
    return {EditorJobKind::window, given, 0};
}

}  // namespace halvrost::editor
