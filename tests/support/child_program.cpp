#include "support/child_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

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

ChildRun run_child_program(const std::filesystem::path& program, const std::vector<std::string>& argv) {
    const TempDir streams;
    std::optional<ProgramId> child;
    std::fflush(stdout);
    std::fflush(stderr);
    {
        const Redirect out(STDOUT_FILENO, streams / "out");
        const Redirect err(STDERR_FILENO, streams / "err");
        child = start_program(program, argv);
    }
    ChildRun run;
    if (!child) {
        ADD_FAILURE() << "cannot start " << program;
        return run;
    }
    run.exit_code = wait_for_program(*child);
    run.out = read_text(streams / "out");
    run.err = read_text(streams / "err");
    return run;
}

}  // namespace halvrost::testing
