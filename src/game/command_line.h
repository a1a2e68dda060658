#pragma once
// The game program's command line, read in one pass from left to right into LaunchOptions.
//
// Rules: option names match exactly and case-sensitively, except that any argument starting with
// "-tamsek" is the cheat switch. An option that takes values counts only when all its values
// follow; otherwise the argument is a bare argument. A bare argument names a disc image when
// is_disc_image_path accepts it, else the data folder; a later one replaces an earlier one, as a
// later value option replaces an earlier value. Flags only ever turn on. --help (or -h), --version
// and --check-online act the moment they are read: nothing after them is looked at, so a help
// request never names a data folder.
//
// A value that is not a number of the option's form, or lies outside the option's range, stops
// the reading with the one-line message "<option>: '<value>' is <reason>" (exit code 1).
//
// The options are read from tables that also hold each option's line of the usage text, so that
// the help lists every option the program reads.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/launch_options.h"

namespace halvrost {

// What the program does once the command line is read.
enum class CommandLineAction : std::uint8_t {
    run,            // start as the options say
    print_usage,    // --help or -h: print usage_text() and exit 0
    print_version,  // --version: print version_line() and exit 0
    check_online,   // --check-online: run the online check with the options read so far
};

struct CommandLine {
    LaunchOptions options;
    CommandLineAction action = CommandLineAction::run;
    std::string error;  // not empty: the command line is refused with this message

    bool ok() const { return error.empty(); }
};

// The parts of the usage text, in its order.
enum class OptionSection : std::uint8_t { start, display, movies, capture, online, program };

// An option as the usage text shows it.
struct OptionHelp {
    std::string_view name;
    std::string_view values;  // a word for each value the option takes, spaces between; empty: none
    std::string_view meaning;
    OptionSection section = OptionSection::program;
};

// Every option parse_command_line reads, by section in the usage text's order.
std::vector<OptionHelp> command_line_options();

// Reads the arguments after the program's name. Never throws for any arguments.
CommandLine parse_command_line(std::span<const std::string_view> arguments);

// argv[1] .. argv[argc - 1] as views.
std::vector<std::string_view> program_arguments(int argc, const char* const* argv);

}  // namespace halvrost
