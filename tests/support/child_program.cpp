#include "support/child_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "platform/start_program.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace halvrost::testing {

namespace {

// Points file descriptor `fd` at `path`, or at the descriptor `target`, until the object goes away.
class Redirect {
public:
    Redirect(int fd, const std::filesystem::path& path)
        : Redirect(fd, open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)) {}
    Redirect(int fd, int target) : fd_(fd), saved_(dup(fd)) {
        dup2(target, fd_);
        close(target);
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

// Everything that comes through a pipe until its last writer closes it, read on a thread of its own
// so that the child never waits on a full pipe.
class PipeReader {
public:
    PipeReader() {
        int ends[2] = {-1, -1};
        if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
        write_end_ = ends[1];
        reader_ = std::thread([this, read_end = ends[0]] {
            char buffer[65536];
            for (;;) {
                const ssize_t n = ::read(read_end, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                bytes_.append(buffer, static_cast<std::size_t>(n));
            }
            ::close(read_end);
        });
    }
    ~PipeReader() { finish(); }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;

    // The write end, handed over once; the reader ends when every copy of it is closed.
    int take_write_end() { return std::exchange(write_end_, -1); }
    std::string finish() {
        if (write_end_ >= 0) ::close(take_write_end());
        if (reader_.joinable()) reader_.join();
        return bytes_;
    }

private:
    int write_end_ = -1;
    std::string bytes_;
    std::thread reader_;
};

}  // namespace

ChildRun run_child_program(const std::filesystem::path& program, const std::vector<std::string>& argv,
                           StandardOutput out) {
    const TempDir streams;
    std::optional<PipeReader> pipe;
    if (out == StandardOutput::pipe) pipe.emplace();
    std::optional<ProgramId> child;
    std::fflush(stdout);
    std::fflush(stderr);
    {
        const Redirect out_to =
            pipe ? Redirect(STDOUT_FILENO, pipe->take_write_end()) : Redirect(STDOUT_FILENO, streams / "out");
        const Redirect err(STDERR_FILENO, streams / "err");
        child = start_program(program, argv);
    }
    ChildRun run;
    if (!child) {
        ADD_FAILURE() << "cannot start " << program;
        return run;
    }
    run.exit_code = wait_for_program(*child);
    run.out = pipe ? pipe->finish() : read_text(streams / "out");
    run.err = read_text(streams / "err");
    return run;
}

}  // namespace halvrost::testing
