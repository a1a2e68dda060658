/*
 * Parses the program's arguments against three tables (value options, flags and actions) plus the
 * cheat prefix, and lists every option's help sorted by section. Each argument is tried as an
 * action, then a flag, then the cheat prefix, then a value option with enough values after it;
 * anything else becomes the data folder or disc image. The first action ends parsing at once, and
 * so does the first refused value, with its one-line message. The same tables drive both the
 * parsing and the usage text.
 */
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

// any_int32 accepts every 32-bit value, so only text that is not a number in range is refused.
constexpr WholeRange any_int32{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
// 0 ticks is accepted; the capture run then plays no ticks before its final frame.
constexpr WholeRange tick_count{0, std::numeric_limits<std::int32_t>::max()};
// Ids are held to 16 bits, which the capture run's casts to std::uint16_t rely on.
constexpr WholeRange item_id{0, 0xFFFF};
constexpr WholeRange egg_number{0, 0xFFFF};
// Below 1 means the Game's own start map; above, the number must fit the 16-bit map number.
constexpr WholeRange map_number{std::numeric_limits<std::int32_t>::min(), 0xFFFF};
constexpr WholeRange save_slot{first_save_slot, last_save_slot};

// The value as shown in a message: one line whatever it holds.
std::string printable(std::string_view text) {
    // Control characters and DEL become '?', so a value holding a newline cannot break the
    // message's single line; bytes from 0x80 up are kept.
    std::string out(text);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return out;
}

// Stores what was read, or returns the one-line refusal.
template <typename T, typename Into>
std::string take(std::string_view option, std::string_view text, const ValueRead<T>& read, Into& into) {
    // ValueRead holds either the value or a ValueRefused; on a refusal `into` is left as it was.
    // Example: --frames with 'x' gives "--frames: 'x' is " followed by the reason.
    if (const auto* refused = std::get_if<ValueRefused>(&read)) {
        return std::string(option) + ": '" + printable(text) + "' is " + refused->reason;
    }
    into = std::get<T>(read);
    return {};
}

std::string take_decimal(std::string_view option, std::string_view text, WholeRange range, std::int32_t& into) {
    return take(option, text, read_decimal(text, range), into);
}

using S = OptionSection;

// One option that takes values: its line of the usage text, whose value words say how many follow
// it, and what it does with them.
struct ValueOption {
    OptionHelp help;
    // apply is given exactly value_count(help) values and returns its refusal text, or an empty
    // string on success.
    std::string (*apply)(LaunchOptions& options, std::string_view name, Values values);
};

std::size_t value_count(const OptionHelp& help) {
    // Counts the words of the value text: "" gives 0, "N" gives 1, "DX DY" gives 2 (one space plus
    // one).
    return help.values.empty() ? 0 : static_cast<std::size_t>(std::ranges::count(help.values, ' ')) + 1;
}

// Paths and texts are taken as typed; that cannot fail.
template <auto member>
std::string set_text(LaunchOptions& options, std::string_view, Values values) {
    // values[0] exists because the parser applies an option only when enough arguments follow it.
    options.*member = std::string(values[0]);
    return {};
}

template <auto member, WholeRange range>
std::string set_decimal(LaunchOptions& options, std::string_view name, Values values) {
    return take_decimal(name, values[0], range, options.*member);
}

template <std::int32_t kind>
std::string set_movie(LaunchOptions& options, std::string_view, Values values) {
    // Both movie options share movie_file, so the later one on the line sets both the kind and the
    // file.
    options.movie_kind = kind;
    return set_text<&LaunchOptions::movie_file>(options, {}, values);
}

const std::array value_options{
    ValueOption{{"--map", "N", "a new game on map N", S::start},
                [](LaunchOptions& o, std::string_view n, Values v) {
                    // new_game is set before the number is read, so it stays set even when the
                    // value is refused.
                    o.new_game = true;
                    return take(n, v[0], read_auto_base(v[0], map_number), o.start_map);
                }},
    ValueOption{{"--egg", "N", "the arrival egg of --map (default 30)", S::start},
                [](LaunchOptions& o, std::string_view n, Values v) {
                    return take(n, v[0], read_auto_base(v[0], egg_number), o.arrival_egg);
                }},
    ValueOption{{"--save", "N", "load save slot N (1 to 13)", S::start},
                [](LaunchOptions& o, std::string_view n, Values v) {
                    o.load_requested = true;
                    return take_decimal(n, v[0], save_slot, o.save_slot);
                }},
    ValueOption{{"--load", "FILE", "load a saved-game file", S::start},
                [](LaunchOptions& o, std::string_view, Values v) {
                    o.load_requested = true;
                    return set_text<&LaunchOptions::load_file>(o, {}, v);
                }},
    ValueOption{{"--mod", "DIR", "play a mod folder's maps", S::start}, &set_text<&LaunchOptions::mod_folder>},
    ValueOption{{"--size", "WxH", "the frame's size in pixels (a capture run; default 640x480)", S::display},
                [](LaunchOptions& o, std::string_view n, Values v) {
                    // Starts from the current size, so on a refusal both sides keep their earlier
                    // --size or default values.
                    FrameSize size{o.frame_width, o.frame_height};
                    std::string error = take(n, v[0], read_frame_size(v[0], o.frame_height, max_frame_side), size);
                    o.frame_width = size.width;
                    o.frame_height = size.height;
                    return error;
                }},
    ValueOption{{"--gamma", "X", "the gamma of the picture", S::display},
                [](LaunchOptions& o, std::string_view n, Values v) { return take(n, v[0], read_real(v[0]), o.gamma); }},
    ValueOption{{"--movie", "FILE", "play a movie at start, full screen", S::movies},
                &set_movie<movie_kind_full_screen>},
    ValueOption{{"--movie-overlay", "FILE", "play a movie at start over the game", S::movies},
                &set_movie<movie_kind_overlay>},
    ValueOption{{"--png", "FILE", "run without a window and write the last frame to FILE", S::capture},
                &set_text<&LaunchOptions::png_file>},
    ValueOption{{"--frames", "N", "the number of ticks, 60 a second", S::capture},
                &set_decimal<&LaunchOptions::frames, tick_count>},
    ValueOption{{"--wav", "FILE", "record the sound into FILE", S::capture}, &set_text<&LaunchOptions::wav_file>},
    ValueOption{{"--save-to", "FILE", "save the game after the ticks and copy the save to FILE", S::capture},
                &set_text<&LaunchOptions::save_to_file>},
    ValueOption{{"--turn", "N", "hold Right (N above 0) or Left (below 0) for the last |N| ticks", S::capture},
                &set_decimal<&LaunchOptions::turn, any_int32>},
    ValueOption{{"--use", "ITEM", "use the item of that id before the ticks", S::capture},
                &set_decimal<&LaunchOptions::use_item, item_id>},
    ValueOption{{"--hit", "ITEM", "damage the item of that id before the ticks", S::capture},
                &set_decimal<&LaunchOptions::hit_item, item_id>},
    ValueOption{{"--scroll", "DX DY", "scroll the view by DX, DY before every tick", S::capture},
                [](LaunchOptions& o, std::string_view n, Values v) {
                    std::string error = take_decimal(n, v[0], any_int32, o.scroll_x);
                    // DY is read only when DX was taken, so the message names the first bad value;
                    // after a DX refusal, scroll_y keeps its old value.
                    return error.empty() ? take_decimal(n, v[1], any_int32, o.scroll_y) : error;
                }},
    ValueOption{{"--online-from", "DIR", "take the online answers from the files in DIR", S::online},
                &set_text<&LaunchOptions::online_folder>},
    ValueOption{{"--port-version", "TEXT", "the version that releases are compared with", S::online},
                &set_text<&LaunchOptions::port_version>},
    ValueOption{{"--install-update", "DIR", "install the latest release into DIR and exit", S::online},
                &set_text<&LaunchOptions::install_folder>},
};

// One flag and the flags it implies (a menu script choice implies the menu, and the gamepad and
// display screens are reached through the options menu).
struct FlagOption {
    OptionHelp help;
    // Unused slots stay null member pointers and are skipped; three slots fit the longest chain,
    // as --menu-gamepad sets menu_gamepad, menu_options and menu.
    std::array<bool LaunchOptions::*, 3> flags;
};

const std::array flag_options{
    FlagOption{{"--new-game", "", "a new game", S::start}, {&LaunchOptions::new_game}},
    FlagOption{{"--auto-save-names", "", "name saves by date and time", S::start}, {&LaunchOptions::auto_save_names}},
    FlagOption{{"--fullscreen", "", "start in full screen", S::display}, {&LaunchOptions::fullscreen}},
    FlagOption{{"--classic", "", "a fixed 640 x 480 view in a window that is not maximised", S::display},
               {&LaunchOptions::classic}},
    FlagOption{{"--original", "", "start in the original display", S::display}, {&LaunchOptions::original}},
    FlagOption{{"--perf", "", "show the performance overlay", S::display}, {&LaunchOptions::perf}},
    FlagOption{{"--debug-title", "", "show the status line in the window's title", S::display},
               {&LaunchOptions::debug_title}},
    FlagOption{{"--lighting", "", "turn the lighting on", S::display}, {&LaunchOptions::lighting}},
    FlagOption{{"--cpu-lighting", "", "light on the processor only", S::display}, {&LaunchOptions::cpu_lighting}},
    FlagOption{{"--laser", "", "turn the laser sight on", S::display}, {&LaunchOptions::laser}},
    FlagOption{{"--laser-green", "", "turn the laser sight on, in green", S::display},
               {&LaunchOptions::laser, &LaunchOptions::laser_green}},
    FlagOption{{"--walk", "", "walk forward the whole run", S::capture}, {&LaunchOptions::walk}},
    FlagOption{{"--fire", "", "fire every 40 ticks", S::capture}, {&LaunchOptions::fire}},
    FlagOption{{"--menu", "", "after the ticks, open the title menu", S::capture}, {&LaunchOptions::menu}},
    FlagOption{{"--menu-load", "", "as --menu, then its load screen", S::capture},
               {&LaunchOptions::menu_load, &LaunchOptions::menu}},
    FlagOption{{"--menu-credits", "", "as --menu, then the credits", S::capture},
               {&LaunchOptions::menu_credits, &LaunchOptions::menu}},
    FlagOption{{"--menu-options", "", "as --menu, then the options menu", S::capture},
               {&LaunchOptions::menu_options, &LaunchOptions::menu}},
    FlagOption{{"--menu-gamepad", "", "as --menu, then the gamepad settings", S::capture},
               {&LaunchOptions::menu_gamepad, &LaunchOptions::menu_options, &LaunchOptions::menu}},
    FlagOption{{"--menu-display", "", "as --menu, then the display settings", S::capture},
               {&LaunchOptions::menu_display, &LaunchOptions::menu_options, &LaunchOptions::menu}},
    FlagOption{{"--menu-new", "", "as --menu, then its first entry chosen", S::capture},
               {&LaunchOptions::menu_new, &LaunchOptions::menu}},
    FlagOption{{"--menu-vastmark", "", "as --menu, then the procedural mode's entry marked", S::capture},
               {&LaunchOptions::menu_vastmark, &LaunchOptions::menu}},
    FlagOption{{"--menu-news", "", "as --menu, then the news", S::capture},
               {&LaunchOptions::menu_news, &LaunchOptions::menu}},
    FlagOption{{"--offline", "", "no network at start and no update offer", S::online}, {&LaunchOptions::offline}},
    FlagOption{{"--online-ask", "", "with --online-from: ask before looking for updates", S::online},
               {&LaunchOptions::online_ask}},
};

struct ActionOption {
    OptionHelp help;
    CommandLineAction action;
};

const std::array action_options{
    ActionOption{{"--check-online", "", "look for a release and the news, print them and exit", S::online},
                 CommandLineAction::check_online},
    ActionOption{{"--version", "", "print the version and exit", S::program}, CommandLineAction::print_version},
    ActionOption{{"--help", "", "print this help and exit", S::program}, CommandLineAction::print_usage},
    ActionOption{{"-h", "", "the same as --help", S::program}, CommandLineAction::print_usage},
};

// Read as a prefix: any argument that begins with it turns cheat mode on.
constexpr OptionHelp cheat_option{"-tamsek", "", "cheat mode: the cheat keys, and the shop's cheat list", S::program};

template <typename Table>
const typename Table::value_type* find_option(const Table& table, std::string_view name) {
    // A linear search on the exact help name; the first entry whose name matches wins.
    const auto found = std::ranges::find(table, name, [](const auto& option) { return option.help.name; });
    return found == table.end() ? nullptr : &*found;
}

template <typename Table>
void add_help(std::vector<OptionHelp>& to, const Table& table) {
    for (const auto& option : table) to.push_back(option.help);
}

void take_bare_argument(LaunchOptions& options, std::string_view argument) {
    const std::filesystem::path path{std::string(argument)};
    // A later bare argument of the same kind replaces an earlier one.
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
        // The later arguments are not read at all, so their errors go unreported: '--help --frames
        // x' prints the usage, while '--frames x --help' is refused at --frames.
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
        // The prefix test comes after the exact tables, so any argument beginning with -tamsek,
        // whatever follows, only turns cheat mode on.
        if (argument.starts_with(cheat_option.name)) {
            options.cheat = true;
            continue;
        }
        const ValueOption* option = find_option(value_options, argument);
        const std::size_t count = option != nullptr ? value_count(option->help) : 0;
        // arguments.size() - 1 - i counts the arguments that follow and cannot wrap while i <
        // size. A value option with too few of them falls through as a bare path, as a trailing
        // --png does.
        if (option != nullptr && arguments.size() - 1 - i >= count) {
            // On a refusal the line is returned with its message and with whatever options were
            // set so far.
            line.error = option->apply(options, option->help.name, arguments.subspan(i + 1, count));
            if (!line.ok()) return line;
            // Skips the values just taken so that they are not read as arguments.
            i += count;
            continue;
        }
        take_bare_argument(options, argument);
    }
    return line;
}

std::vector<OptionHelp> command_line_options() {
    std::vector<OptionHelp> options;
    add_help(options, value_options);
    add_help(options, flag_options);
    add_help(options, action_options);
    options.push_back(cheat_option);
    // The stable sort keeps each table's order within a section: value options, then flags, then
    // actions, then the cheat option.
    std::ranges::stable_sort(options, {}, &OptionHelp::section);
    return options;
}

std::vector<std::string_view> program_arguments(int argc, const char* const* argv) {
    std::vector<std::string_view> arguments;
    // argv[0], the program name, is skipped; the views point into argv, so argv must outlive them.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return arguments;
}

}  // namespace halvrost
