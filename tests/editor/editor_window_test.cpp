// The editor's window in this process under SDL's dummy video driver: SDL failures, a fatal error
// while the editor starts, and screenshots of the first frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "editor/editor_window.h"
#include "editor_harness.h"
#include "support/fifo_reader.h"
#include "support/file_text.h"
#include "support/fnv1a.h"
#include "support/temp_dir.h"

namespace halvrost::editor {
namespace {

namespace fs = std::filesystem;

class EditorWindow : public ::testing::Test {
protected:
    EditorWindow() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }

    int run(EditorOptions options, ScreenshotRequest screenshot = {}) {
        err_.str("");
        return run_editor_window(std::move(options), screenshot, err_);
    }
    std::string err() const { return err_.str(); }

    // The sample editor data written to `folder`/data, opened with a mod folder inside it.
    static EditorOptions sample_data_options(const fs::path& folder) {
        test::write_editor_data(folder / "data");
        EditorOptions options;
        options.data_folder = folder / "data";
        options.mod_folder = folder / "data" / "mods" / "editor";
        return options;
    }

private:
    std::ostringstream err_;
};

TEST_F(EditorWindow, SdlFailureEndsWithItsMessage) {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    EXPECT_EQ(run({}), 1);
    EXPECT_TRUE(err().starts_with("SDL_Init: ")) << err();
}

TEST_F(EditorWindow, AFatalErrorAtStartEndsTheProgram) {
    const testing::TempDir dir;
    fs::create_directories(dir / "STATIC");
    std::ofstream(dir / "STATIC" / "FIXED.DAT").put('\0');
    EditorOptions options;
    options.data_folder = dir.path();
    EXPECT_EQ(run(options, {.file = (dir / "shot.bmp").string(), .frames = 1}), 1);
    EXPECT_EQ(err(), "error: " + (dir / "STATIC" / "FIXED.DAT").string() + ": too small for a Flex archive\n");
    EXPECT_FALSE(fs::exists(dir / "shot.bmp"));
}

TEST_F(EditorWindow, OneFrameOrLessTakesTheFirstFrame) {
    const testing::TempDir dir;
    const EditorOptions options = sample_data_options(dir.path());
    for (const int frames : {1, 0, -5}) {
        const fs::path shot = dir / ("shot" + std::to_string(frames) + ".bmp");
        EXPECT_EQ(run(options, {.file = shot.string(), .frames = frames}), 0) << err();
        SDL_Surface* picture = SDL_LoadBMP(shot.c_str());
        ASSERT_NE(picture, nullptr) << frames;
        EXPECT_EQ(std::pair(picture->w, picture->h), std::pair(1600, 900));
        SDL_FreeSurface(picture);
    }
    // A screenshot that cannot be written ends the run with an error.
    const fs::path missing = dir / "missing" / "shot.bmp";
    EXPECT_EQ(run(options, {.file = missing.string(), .frames = 1}), 1);
    EXPECT_EQ(err(), "error: cannot write " + missing.string() + "\n");
    EXPECT_FALSE(fs::exists(missing.parent_path()));
}

// A screenshot named where a link stands is written in its place; the file the link led to stays
// as it was.
TEST_F(EditorWindow, AScreenshotReplacesALinkAtItsName) {
    const testing::TempDir dir;
    const EditorOptions options = sample_data_options(dir.path());
    const fs::path shipped = dir / "data" / "STATIC" / "GLOB.FLX";
    const std::string before = testing::read_text(shipped);
    const fs::path shot = dir / "preview.bmp";
    fs::create_symlink(shipped, shot);
    EXPECT_EQ(run(options, {.file = shot.string(), .frames = 1}), 0) << err();
    EXPECT_FALSE(fs::is_symlink(shot));
    SDL_Surface* picture = SDL_LoadBMP(shot.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(std::pair(picture->w, picture->h), std::pair(1600, 900));
    SDL_FreeSurface(picture);
    EXPECT_EQ(testing::read_text(shipped), before);
}

// A screenshot named at a FIFO, a pipe into another program, goes through it whole: the reader gets
// the picture a run writes to a file, and the FIFO stays a FIFO.
TEST_F(EditorWindow, AScreenshotIsWrittenIntoAFifoAtItsName) {
    const testing::TempDir dir;
    const EditorOptions options = sample_data_options(dir.path());
    const fs::path shot = dir / "shot.bmp", piped = dir / "piped.bmp";
    ASSERT_EQ(run(options, {.file = shot.string(), .frames = 1}), 0) << err();
    testing::FifoReader reader(piped);
    EXPECT_EQ(run(options, {.file = piped.string(), .frames = 1}), 0) << err();
    EXPECT_EQ(testing::size_and_hash(reader.finish()), testing::size_and_hash(testing::read_text(shot)));
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(piped)));
}

}  // namespace
}  // namespace halvrost::editor
