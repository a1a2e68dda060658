/*
 * Forks a child that runs the set-up and then the work, and sends one message back through a pipe.
 * The message's first byte tells a refused set-up from a finished run. The parent reads to end of
 * file, reaps the child, and turns the message or the child's exit status into a ChildWork.
 */
#include "support/child_work.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

namespace halvrost::testing {

namespace {

// The message's first byte: M is followed by the work's text, and R by the set-up's reason.
constexpr char ran_mark = 'M';
constexpr char refused_mark = 'R';

[[noreturn]] void run_child(int out, const std::function<std::string()>& set_up,
                            const std::function<std::string()>& work) {
    // The set-up runs in the child only and before the work, so nothing it changes reaches the
    // parent.
    const std::string why_not = set_up();
    std::string message;
    if (!why_not.empty()) {
        message = refused_mark + why_not;
    } else {
        try {
            message = ran_mark + work();
        } catch (const std::exception& error) { message = ran_mark + std::string("the work threw: ") + error.what(); }
    }
    // Loops because write may take only part of the message; any failure other than EINTR drops
    // the rest.
    for (std::size_t at = 0; at < message.size();) {
        const ssize_t n = ::write(out, message.data() + at, message.size() - at);
        if (n <= 0 && errno != EINTR) break;
        if (n > 0) at += static_cast<std::size_t>(n);
    }
    // Nothing of the test program's own: no exit handlers, no flushing of its buffers.
    ::_exit(0);
}

std::string read_all(int in) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            return text;
        }
    }
}

// Used when no result came back or the child did not exit with status 0.
std::string end_of(int status) {
    if (WIFSIGNALED(status)) return "the work ended by signal " + std::to_string(WTERMSIG(status));
    return "the work ended with status " + std::to_string(WEXITSTATUS(status)) + " and no result";
}

}  // namespace

ChildWork run_child_work(const std::function<std::string()>& set_up, const std::function<std::string()>& work) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return {.why_not = std::string("pipe: ") + std::strerror(errno)};
    const pid_t child = ::fork();
    if (child < 0) {
        const std::string why_not = std::string("fork: ") + std::strerror(errno);
        ::close(pipe_ends[0]);
        ::close(pipe_ends[1]);
        return {.why_not = why_not};
    }
    if (child == 0) {
        ::close(pipe_ends[0]);
        run_child(pipe_ends[1], set_up, work);
    }
    ::close(pipe_ends[1]);
    // Returns once every copy of the write end is closed: the parent closed its own copy first, so
    // this waits on the child and on anything it passed its copy to.
    const std::string message = read_all(pipe_ends[0]);
    ::close(pipe_ends[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    // A refused set-up gives why_not with ran left false, whatever the exit status.
    if (!message.empty() && message.front() == refused_mark) return {.why_not = message.substr(1)};
    ChildWork run{.ran = true};
    // The text counts only with exit status 0. An empty message, a signal or another status gives
    // end_of's description instead.
    run.result = !message.empty() && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? message.substr(1) : end_of(status);
    return run;
}

}  // namespace halvrost::testing
