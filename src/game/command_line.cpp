#include "game/command_line.h"

#include <algorithm>
#include <array>
#include <limits>
#include <variant>

#include "game/command_line_values.h"
#include "gamedata/install.h"

namespace halvrost {

namespace {

using Values = std::span<const std::string_view>;

constexpr std::string_view cheat_prefix = "-tamsek";
constexpr WholeRange any_int32{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
constexpr WholeRange tick_count{0, std::numeric_limits<std::int32_t>::max()};
constexpr WholeRange item_id{0, 0xFFFF};
constexpr WholeRange egg_number{0, 0xFFFF};
// Below 1 means the Game's own start map; above, the number must fit the 16-bit map number.
constexpr WholeRange map_number{std::numeric_limits<std::int32_t>::min(), 0xFFFF};
constexpr WholeRange save_slot{first_save_slot, last_save_slot};

// The value as shown in a message: one line whatever it holds.
std::string printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return out;
}

// Stores what was read, or returns the one-line refusal.
template <typename T, typename Into>
std::string take(std::string_view option, std::string_view text, const ValueRead<T>& read, Into& into) {
    if (const auto* refused = std::get_if<ValueRefused>(&read)) {
        return std::string(option) + ": '" + printable(text) + "' is " + refused->reason;
    }
    into = std::get<T>(read);
    return {};
}

std::string take_decimal(std::string_view option, std::string_view text, WholeRange range, std::int32_t& into) {
    return take(option, text, read_decimal(text, range), into);
}

// One option that takes values: how many follow it and what it does with them.
struct ValueOption {
    std::string_view name;
    std::size_t value_count;
    std::string (*apply)(LaunchOptions& options, std::string_view name, Values values);
};

// Paths and texts are taken as typed; that cannot fail.
template <auto member>
std::string set_text(LaunchOptions& options, std::string_view, Values values) {
    options.*member = std::string(values[0]);
    return {};
}

template <auto member, WholeRange range>
std::string set_decimal(LaunchOptions& options, std::string_view name, Values values) {
    return take_decimal(name, values[0], range, options.*member);
}

template <std::int32_t kind>
std::string set_movie(LaunchOptions& options, std::string_view, Values values) {
    options.movie_kind = kind;
    return set_text<&LaunchOptions::movie_file>(options, {}, values);
}

const std::array value_options{
    ValueOption{"--mod", 1, &set_text<&LaunchOptions::mod_folder>},
    ValueOption{"--png", 1, &set_text<&LaunchOptions::png_file>},
    ValueOption{"--wav", 1, &set_text<&LaunchOptions::wav_file>},
    ValueOption{"--save-to", 1, &set_text<&LaunchOptions::save_to_file>},
    ValueOption{"--online-from", 1, &set_text<&LaunchOptions::online_folder>},
    ValueOption{"--port-version", 1, &set_text<&LaunchOptions::port_version>},
    ValueOption{"--install-update", 1, &set_text<&LaunchOptions::install_folder>},
    ValueOption{"--frames", 1, &set_decimal<&LaunchOptions::frames, tick_count>},
    ValueOption{"--turn", 1, &set_decimal<&LaunchOptions::turn, any_int32>},
    ValueOption{"--use", 1, &set_decimal<&LaunchOptions::use_item, item_id>},
    ValueOption{"--hit", 1, &set_decimal<&LaunchOptions::hit_item, item_id>},
    ValueOption{"--load", 1,
                [](LaunchOptions& o, std::string_view, Values v) {
                    o.load_requested = true;
                    return set_text<&LaunchOptions::load_file>(o, {}, v);
                }},
    ValueOption{"--movie", 1, &set_movie<movie_kind_full_screen>},
    ValueOption{"--movie-overlay", 1, &set_movie<movie_kind_overlay>},
    ValueOption{"--save", 1,
                [](LaunchOptions& o, std::string_view n, Values v) {
                    o.load_requested = true;
                    return take_decimal(n, v[0], save_slot, o.save_slot);
                }},
    ValueOption{"--map", 1,
                [](LaunchOptions& o, std::string_view n, Values v) {
                    o.new_game = true;
                    return take(n, v[0], read_auto_base(v[0], map_number), o.start_map);
                }},
    ValueOption{"--egg", 1,
                [](LaunchOptions& o, std::string_view n, Values v) {
                    return take(n, v[0], read_auto_base(v[0], egg_number), o.arrival_egg);
                }},
    ValueOption{"--scroll", 2,
                [](LaunchOptions& o, std::string_view n, Values v) {
                    std::string error = take_decimal(n, v[0], any_int32, o.scroll_x);
                    return error.empty() ? take_decimal(n, v[1], any_int32, o.scroll_y) : error;
                }},
    ValueOption{"--gamma", 1,
                [](LaunchOptions& o, std::string_view n, Values v) { return take(n, v[0], read_real(v[0]), o.gamma); }},
    ValueOption{"--size", 1,
                [](LaunchOptions& o, std::string_view n, Values v) {
                    FrameSize size{o.frame_width, o.frame_height};
                    std::string error = take(n, v[0], read_frame_size(v[0], o.frame_height, max_frame_side), size);
                    o.frame_width = size.width;
                    o.frame_height = size.height;
                    return error;
                }},
};

// One flag and the flags it implies (a menu script choice implies the menu, and the gamepad and
// display screens are reached through the options menu).
struct FlagOption {
    std::string_view name;
    std::array<bool LaunchOptions::*, 3> flags;
};

const std::array flag_options{
    FlagOption{"--new-game", {&LaunchOptions::new_game}},
    FlagOption{"--fullscreen", {&LaunchOptions::fullscreen}},
    FlagOption{"--auto-save-names", {&LaunchOptions::auto_save_names}},
    FlagOption{"--debug-title", {&LaunchOptions::debug_title}},
    FlagOption{"--classic", {&LaunchOptions::classic}},
    FlagOption{"--walk", {&LaunchOptions::walk}},
    FlagOption{"--fire", {&LaunchOptions::fire}},
    FlagOption{"--laser", {&LaunchOptions::laser}},
    FlagOption{"--laser-green", {&LaunchOptions::laser, &LaunchOptions::laser_green}},
    FlagOption{"--lighting", {&LaunchOptions::lighting}},
    FlagOption{"--cpu-lighting", {&LaunchOptions::cpu_lighting}},
    FlagOption{"--perf", {&LaunchOptions::perf}},
    FlagOption{"--original", {&LaunchOptions::original}},
    FlagOption{"--offline", {&LaunchOptions::offline}},
    FlagOption{"--online-ask", {&LaunchOptions::online_ask}},
    FlagOption{"--menu", {&LaunchOptions::menu}},
    FlagOption{"--menu-load", {&LaunchOptions::menu_load, &LaunchOptions::menu}},
    FlagOption{"--menu-credits", {&LaunchOptions::menu_credits, &LaunchOptions::menu}},
    FlagOption{"--menu-options", {&LaunchOptions::menu_options, &LaunchOptions::menu}},
    FlagOption{"--menu-gamepad", {&LaunchOptions::menu_gamepad, &LaunchOptions::menu_options, &LaunchOptions::menu}},
    FlagOption{"--menu-display", {&LaunchOptions::menu_display, &LaunchOptions::menu_options, &LaunchOptions::menu}},
    FlagOption{"--menu-new", {&LaunchOptions::menu_new, &LaunchOptions::menu}},
    FlagOption{"--menu-vastmark", {&LaunchOptions::menu_vastmark, &LaunchOptions::menu}},
    FlagOption{"--menu-news", {&LaunchOptions::menu_news, &LaunchOptions::menu}},
};

struct ActionOption {
    std::string_view name;
    CommandLineAction action;
};

const std::array action_options{
    ActionOption{"--help", CommandLineAction::print_usage},
    ActionOption{"-h", CommandLineAction::print_usage},
    ActionOption{"--version", CommandLineAction::print_version},
    ActionOption{"--check-online", CommandLineAction::check_online},
};

template <typename Table>
const typename Table::value_type* find_option(const Table& table, std::string_view name) {
    const auto found = std::ranges::find(table, name, &Table::value_type::name);
    return found == table.end() ? nullptr : &*found;
}

void take_bare_argument(LaunchOptions& options, std::string_view argument) {
    const std::filesystem::path path{std::string(argument)};
    if (is_disc_image_path(path)) {
        options.disc_image = path;
    } else {
        options.data_folder = path;
    }
}

}  // namespace

CommandLine parse_command_line(std::span<const std::string_view> arguments) {
    CommandLine line;
    LaunchOptions& options = line.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (const ActionOption* action = find_option(action_options, argument)) {
            line.action = action->action;
            return line;
        }
        if (const FlagOption* flag = find_option(flag_options, argument)) {
            for (bool LaunchOptions::*member : flag->flags) {
                if (member != nullptr) options.*member = true;
            }
            continue;
        }
        if (argument.starts_with(cheat_prefix)) {
            options.cheat = true;
            continue;
        }
        const ValueOption* option = find_option(value_options, argument);
        if (option != nullptr && arguments.size() - 1 - i >= option->value_count) {
            line.error = option->apply(options, option->name, arguments.subspan(i + 1, option->value_count));
            if (!line.ok()) return line;
            i += option->value_count;
            continue;
        }
        take_bare_argument(options, argument);
    }
    return line;
}

std::vector<std::string_view> program_arguments(int argc, const char* const* argv) {
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return arguments;
}

}  // namespace halvrost
