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
#include "support/full_pipe.h"
#include "support/temp_dir.h"

namespace halvrost::testing {

namespace {

// Points standard descriptor `fd` at the descriptor `target` (taken over), or closes it for -1,
// until the object goes away. The saved copy keeps a number above the standard ones.
class Redirect {
public:
    Redirect(int fd, int target) : fd_(fd), saved_(fcntl(fd, F_DUPFD_CLOEXEC, 3)) {
        if (target < 0) {
            close(fd_);
            return;
        }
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
// so that the child never waits on it for good; a non-blocking pipe is read only once it is full.
class PipeReader {
public:
    explicit PipeReader(bool non_blocking) {
        int ends[2] = {-1, -1};
        if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
        write_end_ = ends[1];
        if (non_blocking) fcntl(write_end_, F_SETFL, fcntl(write_end_, F_GETFL) | O_NONBLOCK);
        reader_ = std::thread([this, non_blocking, read_end = ends[0]] {
            if (non_blocking) wait_until_full_or_done(read_end);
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

// One of the child's standard streams as the test chose it, and what came through it.
class ChildStream {
public:
    ChildStream(StandardOutput kind, std::filesystem::path file) : kind_(kind), file_(std::move(file)) {
        if (kind_ == StandardOutput::pipe || kind_ == StandardOutput::non_blocking_pipe)
            pipe_.emplace(kind_ == StandardOutput::non_blocking_pipe);
    }

    // What the child gets at the stream's number, handed over; -1 for none.
    int take_descriptor() {
        switch (kind_) {
            case StandardOutput::file: return open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            case StandardOutput::pipe:
            case StandardOutput::non_blocking_pipe: return pipe_->take_write_end();
            case StandardOutput::broken_pipe: {
                int ends[2] = {-1, -1};
                if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
                close(ends[0]);
                return ends[1];
            }
            case StandardOutput::null_device: return open("/dev/null", O_WRONLY | O_CLOEXEC);
            case StandardOutput::closed:
            case StandardOutput::joined: return -1;
        }
        return -1;
    }

    // Once the child has ended.
    std::string finish() {
        if (pipe_) return pipe_->finish();
        return kind_ == StandardOutput::file ? read_text(file_) : "";
    }

private:
    StandardOutput kind_;
    std::filesystem::path file_;
    std::optional<PipeReader> pipe_;
};

}  // namespace

ChildRun run_child_program(const std::filesystem::path& program, const std::vector<std::string>& argv,
                           StandardOutput out, StandardOutput err, const WhileRunning& while_running) {
    const TempDir streams;
    ChildStream out_stream(out, streams / "out");
    ChildStream err_stream(err, streams / "err");
    std::optional<ProgramId> child;
    std::fflush(stdout);
    std::fflush(stderr);
    {
        // Both taken before either number is pointed elsewhere or closed.
        const int out_fd = out_stream.take_descriptor();
        const int err_fd =
            err == StandardOutput::joined ? fcntl(out_fd, F_DUPFD_CLOEXEC, 3) : err_stream.take_descriptor();
        const Redirect out_to(STDOUT_FILENO, out_fd);
        const Redirect err_to(STDERR_FILENO, err_fd);
        child = start_program(program, argv);
    }
    ChildRun run;
    if (!child) {
        ADD_FAILURE() << "cannot start " << program;
        return run;
    }
    if (while_running) while_running(*child);
    run.exit_code = wait_for_program(*child);
    run.out = out_stream.finish();
    run.err = err_stream.finish();
    return run;
}

}  // namespace halvrost::testing
