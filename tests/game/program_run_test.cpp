// The game program end to end, run as a child process on copies of the sample data: capture runs
// and their outputs, the exit codes and the texts on standard output and error.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/program_messages.h"
#include "game_fixture.h"
#include "png_reader.h"
#include "program_child.h"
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

TEST(ProgramRun, SizeOptionSetsThePictureSize) {
    const GameFolder folder;
    const auto png = folder.folder() / "wide.png";
    const ProgramRun run = run_game_child({folder.data().string(), "--size", "1280x720", "--png", png.string()});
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
        std::vector<std::string> arguments{folder.data().string(), "--frames", "2", "--png", png};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const ProgramRun run = run_game_child(arguments);
        EXPECT_EQ(run.exit_code, exit_ok) << run.err;
        EXPECT_EQ(run.err.rfind("3D lighting on the processor: ", 0) == 0, c.tried) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), c.tried ? 1 : 0) << run.err;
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
        {"picture not writable", {data, "--png", blocked}, "error: cannot write " + blocked + "\n"},
        {"recording not writable", {data, "--png", "x.png", "--wav", blocked}, "error: cannot write " + blocked + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = run_game_child(c.arguments);
        EXPECT_EQ(run.exit_code, exit_fatal);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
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

}  // namespace
}  // namespace halvrost::testing
