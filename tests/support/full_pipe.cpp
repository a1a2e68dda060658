/*
 * Waits on a pipe, polling its fill level and its hang-up every few milliseconds, until it is full
 * but for one page, its writers have gone, or a named process has ended.
 */
#include "support/full_pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace halvrost::testing {

namespace {

bool nearly_full(int read_end) {
    int queued = 0;
    const int room = fcntl(read_end, F_GETPIPE_SZ);
    const int page = static_cast<int>(sysconf(_SC_PAGESIZE));
    // E.g. a 65536-byte pipe with 4096-byte pages counts as full at 61440 queued bytes.
    return ioctl(read_end, FIONREAD, &queued) == 0 && room > 0 && queued >= room - page;
}

bool has_ended(int process) {
    siginfo_t info{};
    // WNOWAIT leaves the ended process uncollected for whoever waits on it.
    return process != 0 && waitid(P_PID, static_cast<id_t>(process), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == process;
}

}  // namespace

void wait_until_full_or_done(int read_end, int writer) {
    constexpr int look_again_ms = 10;
    while (!nearly_full(read_end) && !has_ended(writer)) {
        pollfd hang_up{.fd = read_end, .events = 0, .revents = 0};
        if (poll(&hang_up, 1, look_again_ms) > 0 && (hang_up.revents & (POLLHUP | POLLERR)) != 0) return;
    }
}

}  // namespace halvrost::testing
