// The editor's command line: a table of command lines and what they set, the job each asks for,
// and the values that are refused.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "editor/editor_command_line.h"
#include "support/usage_text.h"

namespace halvrost::editor {
namespace {

using Args = std::vector<std::string_view>;

EditorCommandLine read(const Args& args) { return read_editor_command_line(args); }

TEST(EditorCommandLine, DefaultsAndOptions) {
    const EditorCommandLine none = read({});
    EXPECT_EQ(none.options.data_folder, "data");
    EXPECT_EQ(none.options.mod_folder, "mods/mon-niveau");
    EXPECT_EQ(none.options.prefabs_folder, "prefabs");
    EXPECT_EQ(none.options.start_map, 1);
    EXPECT_EQ(none.screenshot_frames, 60);
    EXPECT_EQ(choose_editor_job(none).kind, EditorJobKind::window);

    const EditorCommandLine all =
        read({"d1", "--mod", "m", "--map", "0x1F", "--select-shape", "017", "--center", "100,200,3", "--new-map",
              "--prefabs", "p", "--screenshot", "s.bmp", "--frames", " 7x", "--levels", "4", "--biome", "-2",
              "--source", "9", "d2"});
    EXPECT_EQ(all.options.data_folder, "d2");  // the last bare argument wins
    EXPECT_EQ(all.options.mod_folder, "m");
    EXPECT_TRUE(all.mod_given);
    EXPECT_EQ(all.options.start_map, 31);
    EXPECT_EQ(all.options.select_shape, 15);
    EXPECT_EQ(std::tuple(all.options.center_x, all.options.center_y, all.options.center_z), std::tuple(100, 200, 3));
    EXPECT_TRUE(all.options.make_new_map);
    EXPECT_EQ(all.options.prefabs_folder, "p");
    EXPECT_EQ(all.screenshot, "s.bmp");
    EXPECT_EQ(all.screenshot_frames, 7);  // white space skipped, the rest ignored
    EXPECT_EQ(all.level_count, 4);
    EXPECT_EQ(all.biome, -2);
    EXPECT_EQ(all.source_map, 9);
    // Decimal-only options stop at the "x" of a hexadecimal value.
    EXPECT_EQ(read({"--frames", "0x10"}).screenshot_frames, 0);
}

TEST(EditorCommandLine, CenterIsReadLeniently) {
    struct Case {
        std::string_view value;
        int x, y, z;
    };
    for (const Case c : {Case{"100,200", 100, 200, 0}, Case{"100", 100, -1, 0}, Case{"abc", 0, -1, 0},
                         Case{"5;6,7", 5, -1, 0}, Case{"1,x,9", 1, 0, 0}, Case{"1,,9", 1, 0, 9}, Case{"1,2,3,4", 1, 2, 3},
                         Case{"99999999999,-99999999999", 2147483647, -2147483647 - 1, 0}}) {
        const EditorCommandLine line = read({"--center", c.value});
        EXPECT_EQ(std::tuple(line.options.center_x, line.options.center_y, line.options.center_z),
                  std::tuple(c.x, c.y, c.z))
            << c.value;
    }
}

TEST(EditorCommandLine, LastValueOptionAndHelp) {
    // A value-taking option standing last is a bare argument.
    EXPECT_EQ(read({"data", "--mod"}).options.data_folder, "--mod");
    EXPECT_FALSE(read({"data", "--mod"}).mod_given);
    // --help acts at once, whatever follows; an option's value is never read as --help.
    EXPECT_TRUE(read({"nonsense", "--help", "--map", "x"}).help);
    EXPECT_TRUE(read({"-h"}).help);
    EXPECT_FALSE(read({"--mod", "--help"}).help);
}

// True when the reader takes `word` for an option: followed by as many values as it takes (none,
// or one), it leaves the data folder alone or asks for the help.
bool read_as_option(std::string_view word) {
    for (const Args& args : {Args{word}, Args{word, "1"}}) {
        const EditorCommandLine line = read(args);
        if (line.help || line.options.data_folder == "data") return true;
    }
    return false;
}

// The usage text is made from the reader's own table: each option the editor reads has its line,
// with its value and its meaning, and takes the one value the line shows, or none.
TEST(EditorCommandLine, TheUsageListsEveryOptionItReads) {
    const std::string usage = editor_usage_text();
    ASSERT_FALSE(editor_options().empty());
    for (const EditorOption& option : editor_options()) {
        SCOPED_TRACE(option.name);
        EXPECT_FALSE(option.meaning.empty());
        const std::string form =
            std::string(option.name) + (option.value.empty() ? "" : " ") + std::string(option.value);
        EXPECT_TRUE(halvrost::testing::usage_line(usage, form).ends_with(option.meaning)) << usage;
        const Args args = option.value.empty() ? Args{option.name, "after"} : Args{option.name, "1", "after"};
        const EditorCommandLine read_line = read(args);
        EXPECT_EQ(read_line.options.data_folder, read_line.help ? "data" : "after");
    }
}

// Each option the usage text names, in the forms and in the meanings, is one the reader reads.
TEST(EditorCommandLine, TheUsageNamesOnlyOptionsItReads) {
    const std::vector<std::string> named = halvrost::testing::option_words(editor_usage_text());
    EXPECT_FALSE(named.empty());
    for (const std::string& word : named) EXPECT_TRUE(read_as_option(word)) << word;
    EXPECT_FALSE(read_as_option("--no-such-option"));
}

TEST(EditorCommandLine, JobsAndTheirFolders) {
    struct Case {
        Args args;
        EditorJobKind kind;
        std::string_view mod;
        std::uint32_t seed;
    };
    const std::vector<Case> cases{
        {{"--generate", "5"}, EditorJobKind::generator, "mods/gen-5", 5},
        {{"--generate", "0x10"}, EditorJobKind::generator, "mods/gen-16", 16},
        {{"--generate", "010", "--mod", "m"}, EditorJobKind::generator, "m", 8},
        {{"--generate", "0x100000007"}, EditorJobKind::generator, "mods/gen-7", 7},  // low 32 bits
        {{"--regenerate", "r"}, EditorJobKind::generator, "r", 0},
        {{"--generate", "3", "--regenerate", "r"}, EditorJobKind::generator, "r", 3},
        {{"--mission", "12"}, EditorJobKind::mission, "mods/mission-12", 12},
        {{"--mission", " 12"}, EditorJobKind::mission, "mods/mission-12", 12},
        {{"--mission", "99999999999"}, EditorJobKind::mission, "mods/mission-1215752191", 1215752191},
        {{"--mission", "-1"}, EditorJobKind::window, "mods/mon-niveau", 0},
        {{"--pieces", "3", "--mission", "7"}, EditorJobKind::pieces, "mods/mon-niveau", 0},
        {{"--mission", "7", "--generate", "2"}, EditorJobKind::mission, "mods/mission-7", 7},
    };
    for (const Case& c : cases) {
        const EditorJob job = choose_editor_job(read(c.args));
        EXPECT_EQ(job.kind, c.kind) << c.args.front() << ' ' << c.args[1];
        EXPECT_EQ(job.mod_folder, c.mod) << c.args.front() << ' ' << c.args[1];
        EXPECT_EQ(job.seed, c.seed) << c.args.front() << ' ' << c.args[1];
    }
}

TEST(EditorCommandLine, RefusedNumbers) {
    struct Case {
        Args args;
        std::string_view message;
    };
    const std::vector<Case> cases{
        {{"--map", "x1"}, "--map: 'x1' is not a number"},
        {{"--levels", ""}, "--levels: '' is not a number"},
        {{"--biome", "3000000000"}, "--biome: '3000000000' is out of range"},
        {{"--generate", "99999999999999999999"}, "--generate: '99999999999999999999' is out of range"},
        {{"--select-shape", "-"}, "--select-shape: '-' is not a number"},
        {{"--generate", "12x"}, "--generate: '12x' is not a number"},
        {{"--mission", "12x"}, "--mission: '12x' is not a number"},
        {{"--mission", "12 "}, "--mission: '12 ' is not a number"},
        {{"--mission", "abc"}, "--mission: 'abc' is not a number"},
    };
    for (const Case& c : cases) {
        try {
            read(c.args);
            ADD_FAILURE() << c.args.front() << " was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace halvrost::editor
