// Runs the game program with its output redirected into files of a temporary folder.
#include "program_child.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/start_program.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace halvrost::testing {

namespace {

// Points file descriptor `fd` at `path` until the object goes away.
class Redirect {
public:
    Redirect(int fd, const std::filesystem::path& path) : fd_(fd), saved_(dup(fd)) {
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, fd_);
        close(file);
    }
    ~Redirect() {
        dup2(saved_, fd_);
        close(saved_);
    }
    Redirect(const Redirect&) = delete;
    Redirect& operator=(const Redirect&) = delete;

private:
    int fd_;
    int saved_;
};

}  // namespace

ProgramRun run_game_child(const std::vector<std::string>& arguments) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::vector<std::string> argv{"halvrost-ashgrave"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());

    const TempDir streams;
    std::optional<ProgramId> child;
    std::fflush(stdout);
    std::fflush(stderr);
    {
        const Redirect out(STDOUT_FILENO, streams / "out");
        const Redirect err(STDERR_FILENO, streams / "err");
        child = start_program(HALVROST_GAME_PROGRAM, argv);
    }
    ProgramRun run;
    if (!child) {
        ADD_FAILURE() << "cannot start " << HALVROST_GAME_PROGRAM;
        return run;
    }
    run.exit_code = wait_for_program(*child);
    run.out = read_text(streams / "out");
    run.err = read_text(streams / "err");
    return run;
}

}  // namespace halvrost::testing
