/*
 * Checks parse_command_line against tables of argument lists. Each read case starts from a default
 * LaunchOptions and lets its lambda set the fields the arguments should change, then compares the
 * whole struct, the action and an empty error. Refused input is checked by its one-line error
 * text, and first_content, has_start_map and capture_run are checked on parsed options. The last
 * two tests tie the usage text to the parser: each option word the usage names must change how
 * parsing goes, and each entry of command_line_options must have its usage line and take exactly
 * the values that line shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/command_line.h"
#include "game/program_messages.h"
#include "support/usage_text.h"

namespace halvrost {
namespace {

CommandLine parse(const std::vector<std::string_view>& arguments) { return parse_command_line(arguments); }

// One parse to check. The default action run fits each case that neither prints nor checks online,
// so only those cases name an action.
struct ReadCase {
    std::string name;
    std::vector<std::string_view> arguments;
    std::function<void(LaunchOptions&)> expect;  // changes the defaults into the expected options
    CommandLineAction action = CommandLineAction::run;
};

// The rules, as the cases show them: --help, -h, --version and --check-online stop reading but
// keep what came before. A value is taken even when it looks like an option. An option short of
// its values falls back to bare arguments, and a later bare argument replaces the data folder.
// Disc image endings match whatever their case, while option names are case-sensitive. -tamsek
// matches as a prefix.
const std::vector<ReadCase>& read_cases() {
    using A = CommandLineAction;
    // --map and --egg read C prefixes, so 0x10 gives 16 and 010 gives 8, and --frames accepts a
    // leading plus, so +5 gives 5. The lowest --turn is written -2147483647 - 1 because 2147483648
    // alone does not fit an int.
    static const std::vector<ReadCase> cases = {
        {"nothing keeps every default", {}, [](LaunchOptions&) {}},
        {"--help alone", {"--help"}, [](LaunchOptions&) {}, A::print_usage},
        {"-h before a data folder reads nothing after it", {"-h", "games"}, [](LaunchOptions&) {}, A::print_usage},
        {"--help after a data folder, before --version", {"games", "--help", "--version"},
         [](LaunchOptions& o) { o.data_folder = "games"; }, A::print_usage},
        {"--help as a value is the value", {"--mod", "--help"}, [](LaunchOptions& o) { o.mod_folder = "--help"; }},
        {"--version alone", {"--version"}, [](LaunchOptions&) {}, A::print_version},
        {"--version before --save reads nothing after it", {"--version", "--save", "3"}, [](LaunchOptions&) {},
         A::print_version},
        {"--version after --save", {"--save", "3", "--version"},
         [](LaunchOptions& o) { o.save_slot = 3, o.load_requested = true; }, A::print_version},
        {"--port-version then --version", {"--port-version", "v9.9", "--version"},
         [](LaunchOptions& o) { o.port_version = "v9.9"; }, A::print_version},
        {"--check-online acts at once", {"--online-from", "feed", "--check-online", "--offline", "x"},
         [](LaunchOptions& o) { o.online_folder = "feed"; }, A::check_online},
        {"a bare argument is the data folder", {"mine"}, [](LaunchOptions& o) { o.data_folder = "mine"; }},
        {"a .Iso then a folder", {"game.Iso", "folder"},
         [](LaunchOptions& o) { o.disc_image = "game.Iso", o.data_folder = "folder"; }},
        {"a later disc image replaces an earlier one", {"a.gog", "b.BIN", "c.cue"},
         [](LaunchOptions& o) { o.disc_image = "c.cue"; }},
        {"--save as the last argument is the data folder", {"--save"},
         [](LaunchOptions& o) { o.data_folder = "--save"; }},
        {"--png as the last argument is the data folder", {"x", "--png"},
         [](LaunchOptions& o) { o.data_folder = "--png"; }},
        {"--scroll 1 alone becomes bare arguments", {"--scroll", "1"},
         [](LaunchOptions& o) { o.data_folder = "1"; }},
        {"names are case-sensitive", {"--Version"}, [](LaunchOptions& o) { o.data_folder = "--Version"; }},
        {"-tamsek", {"-tamsek"}, [](LaunchOptions& o) { o.cheat = true; }},
        {"-tamsek and more letters", {"-tamsekXYZ"}, [](LaunchOptions& o) { o.cheat = true; }},
        {"-tamse is a bare argument", {"-tamse"}, [](LaunchOptions& o) { o.data_folder = "-tamse"; }},
        {"--mod", {"--mod", "mods/one"}, [](LaunchOptions& o) { o.mod_folder = "mods/one"; }},
        {"--auto-save-names", {"--auto-save-names"}, [](LaunchOptions& o) { o.auto_save_names = true; }},
        {"--new-game", {"--new-game"}, [](LaunchOptions& o) { o.new_game = true; }},
        {"--map 0x10 is hexadecimal", {"--map", "0x10"}, [](LaunchOptions& o) { o.new_game = true, o.start_map = 16; }},
        {"--map 010 is octal", {"--map", "010"}, [](LaunchOptions& o) { o.new_game = true, o.start_map = 8; }},
        {"--map 0 is a new game on the default map", {"--map", "0"}, [](LaunchOptions& o) { o.new_game = true; }},
        {"--egg with auto base", {"--egg", "0x1F", "--map", "2"},
         [](LaunchOptions& o) { o.arrival_egg = 31, o.new_game = true, o.start_map = 2; }},
        {"--egg without --map", {"--egg", "5"}, [](LaunchOptions& o) { o.arrival_egg = 5; }},
        {"--save", {"--save", "4"}, [](LaunchOptions& o) { o.save_slot = 4, o.load_requested = true; }},
        {"--load", {"--load", "my.sav"}, [](LaunchOptions& o) { o.load_file = "my.sav", o.load_requested = true; }},
        {"display flags", {"--fullscreen", "--classic", "--debug-title", "--perf", "--original"},
         [](LaunchOptions& o) { o.fullscreen = o.classic = o.debug_title = o.perf = o.original = true; }},
        {"lighting flags", {"--lighting", "--cpu-lighting"},
         [](LaunchOptions& o) { o.lighting = o.cpu_lighting = true; }},
        {"--laser", {"--laser"}, [](LaunchOptions& o) { o.laser = true; }},
        {"--laser-green also turns the laser on", {"--laser-green"},
         [](LaunchOptions& o) { o.laser = o.laser_green = true; }},
        {"--size", {"--size", "1280x720"}, [](LaunchOptions& o) { o.frame_width = 1280, o.frame_height = 720; }},
        {"--size without a height keeps 480", {"--size", "1024"}, [](LaunchOptions& o) { o.frame_width = 1024; }},
        {"--size keeps the previous height", {"--size", "800x600", "--size", "1000x"},
         [](LaunchOptions& o) { o.frame_width = 1000, o.frame_height = 600; }},
        {"--size ignores text after the numbers", {"--size", "700x500 big"},
         [](LaunchOptions& o) { o.frame_width = 700, o.frame_height = 500; }},
        {"--gamma", {"--gamma", "1.5"}, [](LaunchOptions& o) { o.gamma = 1.5; }},
        // The display takes a gamma of 0 or below as 1.0.
        {"--gamma 0", {"--gamma", "0"}, [](LaunchOptions& o) { o.gamma = 0; }},
        {"--gamma below 0", {"--gamma", "-1"}, [](LaunchOptions& o) { o.gamma = -1; }},
        {"--movie", {"--movie", "intro.avi"}, [](LaunchOptions& o) { o.movie_file = "intro.avi"; }},
        {"--movie-overlay", {"--movie-overlay", "o.avi"},
         [](LaunchOptions& o) { o.movie_file = "o.avi", o.movie_kind = movie_kind_overlay; }},
        {"a later --movie replaces --movie-overlay", {"--movie-overlay", "o.avi", "--movie", "m.avi"},
         [](LaunchOptions& o) { o.movie_file = "m.avi"; }},
        {"capture files", {"--png", "out.png", "--wav", "out.wav", "--save-to", "dir/run.sav"},
         [](LaunchOptions& o) { o.png_file = "out.png", o.wav_file = "out.wav", o.save_to_file = "dir/run.sav"; }},
        {"capture numbers", {"--frames", "10", "--turn", "-3", "--use", "7", "--hit", "65535", "--scroll", "2", "-3"},
         [](LaunchOptions& o) { o.frames = 10, o.turn = -3, o.use_item = 7, o.hit_item = 65535, o.scroll_x = 2, o.scroll_y = -3; }},
        {"--turn takes the lowest 32-bit number", {"--turn", "-2147483648"},
         [](LaunchOptions& o) { o.turn = -2147483647 - 1; }},
        {"a later value replaces an earlier one", {"--frames", "3", "--frames", "+5"}, [](LaunchOptions& o) { o.frames = 5; }},
        {"capture flags", {"--walk", "--fire", "--fire"}, [](LaunchOptions& o) { o.walk = o.fire = true; }},
        {"--menu", {"--menu"}, [](LaunchOptions& o) { o.menu = true; }},
        {"--menu-load", {"--menu-load"}, [](LaunchOptions& o) { o.menu = o.menu_load = true; }},
        {"--menu-credits", {"--menu-credits"}, [](LaunchOptions& o) { o.menu = o.menu_credits = true; }},
        {"--menu-options", {"--menu-options"}, [](LaunchOptions& o) { o.menu = o.menu_options = true; }},
        {"--menu-gamepad goes through the options", {"--menu-gamepad"},
         [](LaunchOptions& o) { o.menu = o.menu_options = o.menu_gamepad = true; }},
        {"--menu-display goes through the options", {"--menu-display"},
         [](LaunchOptions& o) { o.menu = o.menu_options = o.menu_display = true; }},
        {"--menu-new", {"--menu-new"}, [](LaunchOptions& o) { o.menu = o.menu_new = true; }},
        {"--menu-vastmark", {"--menu-vastmark"}, [](LaunchOptions& o) { o.menu = o.menu_vastmark = true; }},
        {"--menu-news", {"--menu-news"}, [](LaunchOptions& o) { o.menu = o.menu_news = true; }},
        {"online options", {"--offline", "--online-ask", "--online-from", "feed", "--install-update", "app"},
         [](LaunchOptions& o) { o.offline = o.online_ask = true, o.online_folder = "feed", o.install_folder = "app"; }},
        {"a value is taken even when it looks like an option", {"--png", "--frames", "5"},
         [](LaunchOptions& o) { o.png_file = "--frames", o.data_folder = "5"; }},
    };
    return cases;
}

TEST(CommandLine, ReadsEveryOptionAndBareArgument) {
    for (const ReadCase& c : read_cases()) {
        // All cases share one test, so the trace puts the case name on each failure in this pass.
        SCOPED_TRACE(c.name);
        const CommandLine line = parse(c.arguments);
        LaunchOptions expected;
        // expected starts at the defaults, so a case with an empty lambda asserts that nothing
        // changed.
        c.expect(expected);
        EXPECT_EQ(line.error, "");
        EXPECT_EQ(line.action, c.action);
        // Comparing the whole struct means a field changed by mistake fails the case, not just the
        // fields the lambda sets.
        EXPECT_TRUE(line.options == expected);
    }
}

// Messages take two forms: NAME: 'VALUE' is not a whole number, and NAME: 'VALUE' is out of range
// (LOW to HIGH). A newline inside the value shows as ?, which keeps the message on one line.
TEST(CommandLine, RefusesBadNumbersWithOneLine) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string message;
    };
    // --save takes decimal only, so 0x2 is refused, while --map takes prefixes, so 08 fails as bad
    // octal and 0x as a prefix with no digits. --size reads 0x480 as width 0 by height 480, not as
    // hex. The last case shows a refused value is reported even though --version follows.
    const Case cases[] = {
        {{"--frames", "abc"}, "--frames: 'abc' is not a whole number"},
        {{"--frames", "12abc"}, "--frames: '12abc' is not a whole number"},
        {{"--frames", ""}, "--frames: '' is not a whole number"},
        {{"--frames", "-1"}, "--frames: '-1' is out of range (0 to 2147483647)"},
        {{"--frames", "a\nb"}, "--frames: 'a?b' is not a whole number"},
        {{"--turn", "2147483648"}, "--turn: '2147483648' is out of range (-2147483648 to 2147483647)"},
        {{"--turn", "99999999999999999999999"}, "--turn: '99999999999999999999999' is out of range (-2147483648 to 2147483647)"},
        {{"--save", "0"}, "--save: '0' is out of range (1 to 13)"},
        {{"--save", "14"}, "--save: '14' is out of range (1 to 13)"},
        {{"--save", "0x2"}, "--save: '0x2' is not a whole number"},
        {{"--map", "08"}, "--map: '08' is not a whole number"},
        {{"--map", "0x"}, "--map: '0x' is not a whole number"},
        {{"--map", "0x10000"}, "--map: '0x10000' is out of range (-2147483648 to 65535)"},
        {{"--egg", "-1"}, "--egg: '-1' is out of range (0 to 65535)"},
        {{"--use", "65536"}, "--use: '65536' is out of range (0 to 65535)"},
        {{"--hit", "--1"}, "--hit: '--1' is not a whole number"},
        {{"--scroll", "1", "x"}, "--scroll: 'x' is not a whole number"},
        {{"--gamma", "abc"}, "--gamma: 'abc' is not a number"},
        {{"--gamma", "1e999"}, "--gamma: '1e999' is not a number"},
        {{"--size", "abc"}, "--size: 'abc' is not a size WIDTHxHEIGHT"},
        {{"--size", "0x480"}, "--size: '0x480' is out of range (each side 1 to 8192)"},
        {{"--size", "640x-1"}, "--size: '640x-1' is out of range (each side 1 to 8192)"},
        {{"--size", "8193"}, "--size: '8193' is out of range (each side 1 to 8192)"},
        {{"--size", "640x99999999999999999999"}, "--size: '640x99999999999999999999' is out of range (each side 1 to 8192)"},
        {{"--frames", "x", "--version"}, "--frames: 'x' is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const CommandLine line = parse(c.arguments);
        EXPECT_FALSE(line.ok());
        EXPECT_EQ(line.error, c.message);
    }
}

// The cases follow the rule order. --new-game or --map gives a new game, then --load gives a file,
// then a slot is loaded. With none of these the title menu shows, and --egg alone still leaves the
// title menu.
TEST(CommandLine, ChoosesTheFirstContentByTheFirstRuleThatApplies) {
    struct Case {
        std::vector<std::string_view> arguments;
        FirstContent content;
        // 1 is the slot kept when --save is absent, as the --movie and --png cases show with
        // load_slot.
        std::int32_t slot = 1;
    };
    const Case cases[] = {
        {{}, FirstContent::title_menu},
        {{"--egg", "5"}, FirstContent::title_menu},
        {{"--new-game", "--save", "4"}, FirstContent::new_game, 4},
        {{"--map", "3"}, FirstContent::new_game},
        {{"--load", "f.sav", "--save", "4"}, FirstContent::load_file, 4},
        {{"--save", "4"}, FirstContent::load_slot, 4},
        {{"--movie", "m.avi"}, FirstContent::load_slot},
        {{"--png", "out.png"}, FirstContent::load_slot},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(first_content(line.options), c.content) << ::testing::PrintToString(c.arguments);
        // The --save value is kept even when a new game or a file load wins, so the slot is
        // checked in every case.
        EXPECT_EQ(line.options.save_slot, c.slot);
    }
}

// --map accepts 0 and negative maps, but only a map of 1 or more counts as a start map. The --png
// lines show a capture run with no start map.
TEST(CommandLine, OnlyAMapOfAtLeastOneNamesTheStartMap) {
    EXPECT_TRUE(parse({"--map", "1"}).options.has_start_map());
    EXPECT_FALSE(parse({"--map", "0"}).options.has_start_map());
    EXPECT_FALSE(parse({"--map", "-4"}).options.has_start_map());
    EXPECT_FALSE(parse({"--png", "p.png"}).options.has_start_map());
    EXPECT_TRUE(parse({"--png", "p.png"}).options.capture_run());
}

// argv[0] is the program name, so with argc 3 only the two arguments after it come back.
TEST(CommandLine, TakesTheArgumentsAfterTheProgramName) {
    const char* argv[] = {"halvrost-ashgrave", "--frames", "2"};
    const std::vector<std::string_view> arguments = program_arguments(3, argv);
    EXPECT_EQ(arguments, (std::vector<std::string_view>{"--frames", "2"}));
}

// True when the command line takes `word` for an option: followed by as many values as it takes
// (none to two), it leaves the data folder alone, refuses the values or acts at once.
bool read_as_option(std::string_view word) {
    // Example: --scroll alone and --scroll 1 both end as bare arguments that set the data folder,
    // but --scroll 1 1 leaves it at data, so --scroll counts as read. An unknown word sets the
    // data folder in all three tries.
    std::vector<std::string_view> arguments{word};
    // Tries zero, one and two values; the increment appends another 1 after each parse.
    for (int values = 0; values <= 2; ++values, arguments.push_back("1")) {
        const CommandLine line = parse(arguments);
        // data is the default data folder, so finding it means no argument fell through as a bare
        // one.
        if (!line.ok() || line.action != CommandLineAction::run || line.options.data_folder == "data") return true;
    }
    return false;
}

// Each option the usage names, in its lines and in its meanings, is one the command line reads.
TEST(CommandLine, TheUsageNamesOnlyOptionsItReads) {
    const std::vector<std::string> named = testing::option_words(usage_text());
    EXPECT_FALSE(named.empty());
    for (const std::string& word : named) EXPECT_TRUE(read_as_option(word)) << word;
    // An unknown word must fail, or a pass for every named word would prove nothing.
    EXPECT_FALSE(read_as_option("--no-such-option"));
}

// The usage text is made from the command line's own tables: each option read has its line, with
// its values and its meaning, and takes as many values as the line shows.
TEST(CommandLine, TheUsageListsEveryOptionItReads) {
    const std::string usage = usage_text();
    const std::vector<OptionHelp> options = command_line_options();
    ASSERT_FALSE(options.empty());
    for (const OptionHelp& option : options) {
        SCOPED_TRACE(option.name);
        EXPECT_FALSE(option.meaning.empty());
        const std::string form =
            std::string(option.name) + (option.values.empty() ? "" : " ") + std::string(option.values);
        // The line found for the name and its values must end with the meaning, so the help text
        // and the table cannot drift apart.
        EXPECT_TRUE(testing::usage_line(usage, form).ends_with(option.meaning)) << usage;
        std::vector<std::string_view> arguments{option.name};
        // One value per space-separated word of the values text, so a text with one space means
        // two values. Each value is given as 1, which every numeric range here accepts.
        const auto values = option.values.empty() ? 0 : std::ranges::count(option.values, ' ') + 1;
        arguments.insert(arguments.end(), static_cast<std::size_t>(values), "1");
        // When the run goes on, after must land as the data folder, which proves the option took
        // exactly the shown number of values. An option that acts at once never reads it, so the
        // folder stays at data.
        arguments.push_back("after");
        const CommandLine read = parse(arguments);
        EXPECT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.options.data_folder, read.action == CommandLineAction::run ? "after" : "data");
    }
}

}  // namespace
}  // namespace halvrost
