// The game program end to end, run as a child process on copies of the sample data: capture runs
// and their outputs, the exit codes and the texts on standard output and error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>

#include "game/program_messages.h"
#include "game_fixture.h"
#include "png_reader.h"
#include "program_child.h"
#include "gamedata/data_files.h"
#include "gamedata/file_io.h"
#include "sample-data/map_data.h"
#include "sample-data/mod_folder_data.h"
#include "sample-data/new_game_data.h"
#include "sample-data/type_flags_data.h"
#include "sample-data/shapes_data.h"
#include "ui/save_slots.h"
#include "world/item.h"
#include "world/view_math.h"
#include "support/file_text.h"

namespace halvrost::testing {
namespace {

constexpr const char* status_start = "halvrost  camera (";
constexpr std::uint8_t png_indexed = 3;

TEST(ProgramRun, CaptureRunWritesAnIndexedPictureAndTheStatusLine) {
    const GameFolder folder;
    const auto png = folder.folder() / "out.png";
    const auto wav = folder.folder() / "out.wav";
    const ProgramRun run =
        run_game_child({folder.data().string(), "--new-game", "--frames", "60", "--png", png.string(), "--wav", wav.string()});
    EXPECT_EQ(run.exit_code, exit_ok) << run.err;
    EXPECT_EQ(run.out.rfind(status_start, 0), 0u) << run.out;
    EXPECT_NE(run.out.find("usecode faults 0  missing intrinsic calls 0\n"), std::string::npos) << run.out;

    const std::string picture = read_text(png);
    const PngContent content = read_png({reinterpret_cast<const std::uint8_t*>(picture.data()), picture.size()});
    EXPECT_EQ(content.width, 640u);
    EXPECT_EQ(content.height, 480u);
    EXPECT_EQ(content.colour_type, png_indexed);

    // 60 ticks of 16,666 microseconds: 22,049 samples of two bytes.
    const std::string sound = read_text(wav);
    EXPECT_EQ(sound.size(), 44u + 44'098u);
}

// Capture files named where a link stands, as a shared mod may ship one leading to a shipped file:
// the link is replaced by the picture and the recording, and the shipped files stay as they were.
TEST(ProgramRun, CaptureFilesReplaceALinkAtTheirNames) {
    const GameFolder folder;
    const auto glob = folder.data() / "STATIC" / "GLOB.FLX";
    const auto fixed = folder.data() / "STATIC" / "FIXED.DAT";
    const std::string glob_before = read_text(glob), fixed_before = read_text(fixed);
    const auto png = folder.folder() / "preview.png";
    const auto wav = folder.folder() / "preview.wav";
    std::filesystem::create_symlink(glob, png);
    std::filesystem::create_symlink(fixed, wav);
    const ProgramRun run =
        run_game_child({folder.data().string(), "--new-game", "--frames", "2", "--png", png.string(), "--wav", wav.string()});
    EXPECT_EQ(run.exit_code, exit_ok) << run.err;
    EXPECT_EQ(read_text(glob), glob_before);
    EXPECT_EQ(read_text(fixed), fixed_before);
    for (const auto& capture : {png, wav}) EXPECT_FALSE(std::filesystem::is_symlink(capture)) << capture;
    EXPECT_TRUE(read_text(png).starts_with("\x89PNG"));
    EXPECT_TRUE(read_text(wav).starts_with("RIFF"));
}

// Where frame 0 of shape 1 puts a pixel of its upper half, which has one colour, for the avatar
// standing at the egg with the camera on it in a 640 x 480 frame.
struct AvatarPixel {
    std::int32_t x, y;
    int colour;
};

AvatarPixel avatar_pixel_at_the_egg() {
    using sample::new_game::egg_x, sample::new_game::egg_y;
    const sample::Picture avatar = sample::world_shape_picture(1, 0);
    const ScreenPoint view = camera_view_origin(egg_x, egg_y, 0, 639, 479);
    const ScreenPoint hot_spot = project_to_view(egg_x, egg_y, 0, view.x, view.y);
    return {hot_spot.x - avatar.x_offset + avatar.width / 2, hot_spot.y - avatar.y_offset + avatar.height / 4,
            avatar.at(avatar.width / 2, avatar.height / 4)};
}

TEST(ProgramRun, NewGameShowsThePlayerAtTheArrivalEgg) {
    const GameFolder folder;
    const auto png = folder.folder() / "new-game.png";
    const ProgramRun run = run_game_child({folder.data().string(), "--new-game", "--frames", "10", "--png", png.string()});
    ASSERT_EQ(run.exit_code, exit_ok) << run.err;
    const std::string camera = "camera (" + std::to_string(sample::new_game::egg_x) + ", " +
                               std::to_string(sample::new_game::egg_y) + ", 0)";
    EXPECT_NE(run.out.find(camera), std::string::npos) << run.out;

    const std::string picture = read_text(png);
    const PngContent content = read_png({reinterpret_cast<const std::uint8_t*>(picture.data()), picture.size()});
    ASSERT_EQ(content.width, 640u);
    ASSERT_EQ(content.colour_type, png_indexed);
    const AvatarPixel avatar = avatar_pixel_at_the_egg();
    EXPECT_EQ(content.samples.at(static_cast<std::size_t>(avatar.y) * 640 + static_cast<std::size_t>(avatar.x)),
              avatar.colour);
}

TEST(ProgramRun, ScriptFaultsOfTheFirstMapGiveExitCodeTwo) {
    const GameFolder folder;
    folder.use_script_fixture("FAULTS");
    const auto png = folder.folder() / "faults.png";
    const ProgramRun run = run_game_child({folder.data().string(), "--new-game", "--frames", "5", "--png", png.string()});
    EXPECT_EQ(run.exit_code, exit_script_faults);
    const std::regex missing("\\n  missing intrinsic 0x1F4: [1-9][0-9]* calls\\n$");
    EXPECT_TRUE(std::regex_search(run.out, missing)) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << run.out;
    EXPECT_EQ(run.err.rfind("usecode fault: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(" (class 0x0004 ip 0x"), std::string::npos) << run.err;
}

TEST(ProgramRun, SaveToWritesTheGameNamedAfterTheFile) {
    const GameFolder folder;
    const auto saved = folder.folder() / "runs" / "first-steps.sav";
    std::filesystem::create_directories(saved.parent_path());
    const ProgramRun run = run_game_child({folder.data().string(), "--new-game", "--frames", "3", "--png",
                                           (folder.folder() / "x.png").string(), "--save-to", saved.string()});
    ASSERT_EQ(run.exit_code, exit_ok) << run.err;
    const TempDir slots;
    std::filesystem::copy_file(saved, save_slot_path(slots.path(), 4));
    EXPECT_EQ(list_save_slots(slots.path())[3], "first-steps");
}

TEST(ProgramRun, SizeOptionSetsThePictureSize) {
    const GameFolder folder;
    const auto png = folder.folder() / "wide.png";
    const ProgramRun run = run_game_child({folder.data().string(), "--new-game", "--size", "1280x720", "--png", png.string()});
    ASSERT_EQ(run.exit_code, exit_ok) << run.err;
    const std::string picture = read_text(png);
    const PngContent content = read_png({reinterpret_cast<const std::uint8_t*>(picture.data()), picture.size()});
    EXPECT_EQ(content.width, 1280u);
    EXPECT_EQ(content.height, 720u);
}

TEST(ProgramRun, LightingTriesTheGraphicsProcessorOnceUnlessKeptToTheProcessor) {
    const GameFolder folder;
    const std::string png = (folder.folder() / "lit.png").string();
    struct Case {
        std::vector<std::string> options;
        bool tried;
    };
    for (const Case& c : {Case{{"--lighting"}, true}, Case{{"--lighting", "--cpu-lighting"}, false}, Case{{}, false}}) {
        std::vector<std::string> arguments{folder.data().string(), "--new-game", "--frames", "2", "--png", png};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const ProgramRun run = run_game_child(arguments);
        EXPECT_EQ(run.exit_code, exit_ok) << run.err;
        EXPECT_EQ(run.err.rfind("3D lighting on the processor: ", 0) == 0, c.tried) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), c.tried ? 1 : 0) << run.err;
    }
}

// Whether the run loaded SDL, as the system loader tells when asked to name each library it
// loads (LD_DEBUG=files, on standard error).
bool run_loads_sdl(const std::vector<std::string>& arguments) {
    setenv("LD_DEBUG", "files", 1);
    const ProgramRun run = run_game_child(arguments);
    unsetenv("LD_DEBUG");
    EXPECT_EQ(run.exit_code, exit_ok) << run.err;
    return run.err.find("libSDL2") != std::string::npos;
}

// A capture run needs SDL only to try lighting on the graphics processor.
TEST(ProgramRun, OnlyARunThatUsesSdlLoadsIt) {
    const GameFolder folder;
    const std::string png = (folder.folder() / "out.png").string();
    struct Case {
        std::vector<std::string> options;
        bool loads;
    };
    for (const Case& c : {Case{{}, false}, Case{{"--lighting", "--cpu-lighting"}, false}, Case{{"--lighting"}, true}}) {
        std::vector<std::string> arguments{folder.data().string(), "--new-game", "--frames", "2", "--png", png};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        EXPECT_EQ(run_loads_sdl(arguments), c.loads) << ::testing::PrintToString(c.options);
    }
}

TEST(ProgramRun, RefusalsAndFatalErrorsExitWithOneLineOnStandardError) {
    const GameFolder folder;
    const TempDir empty;
    const std::string data = folder.data().string();
    const std::string blocked = (folder.data() / "HALVROST.CFG" / "out.png").string();
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"bad number", {data, "--frames", "ten", "--png", "x.png"}, "--frames: 'ten' is not a whole number\n"},
        {"no game data",
         {(empty / "games").string(), "--png", "x.png"},
         "error: " + no_game_data_message((empty / "games").string()) + "\n"},
        {"picture not writable", {data, "--new-game", "--png", blocked}, "error: cannot write " + blocked + "\n"},
        {"recording not writable",
         {data, "--new-game", "--png", "x.png", "--wav", blocked},
         "error: cannot write " + blocked + "\n"},
        {"no saved game in slot 1",
         {data, "--png", "x.png"},
         "error: cannot open " + (folder.data() / "SAVEGAME" / "SAVEGAME.1").string() + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = run_game_child(c.arguments);
        EXPECT_EQ(run.exit_code, exit_fatal);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
}

// Rewrites map `map` of the map file with more crates than the item table holds.
void overfill_map(const std::filesystem::path& fixed, std::uint8_t map) {
    // Spread over a 64 x 64 grid of spots: a cell lists its items newest first, so tens of
    // thousands in one cell would only make the load slow.
    std::vector<sample::MapItemRecord> crates;
    for (std::int32_t n = 0; n <= item_id::last; ++n)
        crates.push_back(sample::placed(1000 + n % 64 * 100, 1000 + n / 64 % 64 * 100, 0,
                                        sample::collision_shape::crate, map));
    replace_map(fixed, map, crates);
}

// A map that cannot be put into the world ends the run with the map file named before the text,
// whether it comes from the data folder or from a mod's.
TEST(ProgramRun, DamagedMapIsNamedByItsFile) {
    const GameFolder folder;
    const std::string data = folder.data().string(), png = (folder.folder() / "x.png").string();
    const std::filesystem::path mod = folder.folder() / "mods" / "sample";
    sample::write_sample_mod(mod);
    struct Case {
        const char* name;
        std::filesystem::path fixed;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"data folder", folder.data() / "STATIC" / "FIXED.DAT", {data, "--new-game", "--frames", "1", "--png", png}},
        {"mod folder",
         mod / "STATIC" / "FIXED.DAT",
         {data, "--mod", mod.string(), "--new-game", "--frames", "1", "--png", png}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        overfill_map(c.fixed, sample::new_game::start_map);
        const ProgramRun run = run_game_child(c.arguments);
        EXPECT_EQ(run.exit_code, exit_fatal);
        EXPECT_EQ(run.err, "error: " + c.fixed.string() + ": map 1: item table full\n");
    }
}

TEST(ProgramRun, VersionActsAtOnceWhereverItStands) {
    for (const auto& arguments : {std::vector<std::string>{"--version", "--save", "3"},
                                  std::vector<std::string>{"--save", "3", "--port-version", "v9", "--version", "--x"}}) {
        const ProgramRun run = run_game_child(arguments);
        EXPECT_EQ(run.exit_code, exit_ok);
        EXPECT_EQ(run.out, "halvrost-ashgrave v1.96.0\n");
        EXPECT_EQ(run.err, "");
    }
}

// --help and -h print the usage and end at once, wherever they stand: neither they nor a data
// folder named before them becomes a folder, as a missing data folder would.
TEST(ProgramRun, HelpPrintsTheUsageWithoutTouchingTheDisk) {
    const TempDir dir;
    const std::filesystem::path missing = dir / "games";
    for (const auto& arguments : {std::vector<std::string>{"--help"}, std::vector<std::string>{"-h"},
                                  std::vector<std::string>{missing.string(), "--new-game", "--help", "--version"},
                                  std::vector<std::string>{missing.string(), "-h", "--png", "x.png"}}) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const ProgramRun run = run_game_child(arguments);
        EXPECT_EQ(run.exit_code, exit_ok);
        EXPECT_EQ(run.out, usage_text());
        EXPECT_EQ(run.err, "");
        EXPECT_FALSE(std::filesystem::exists(missing));
        for (const char* option : {"--help", "-h"}) EXPECT_FALSE(std::filesystem::exists(option)) << option;
    }
}

}  // namespace
}  // namespace halvrost::testing
