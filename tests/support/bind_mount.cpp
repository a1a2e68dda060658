#include "support/bind_mount.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>

namespace halvrost::testing {

namespace {

constexpr char mounted_mark = 'M';
constexpr char refused_mark = 'R';

std::string system_text() { return std::strerror(errno); }

bool write_proc_file(const char* path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// Enters new namespaces; empty when it did, else why not.
std::string enter_namespaces() {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
        // The user keeps its own files as root of the namespace: mapped, so it may still create
        // files, and owner of the mount namespace, so it may mount.
        if (!write_proc_file("/proc/self/setgroups", "deny") && errno != ENOENT) return "setgroups: " + system_text();
        if (!write_proc_file("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")) return "uid_map: " + system_text();
        if (!write_proc_file("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) return "gid_map: " + system_text();
    } else {
        const std::string user_refusal = system_text();
        if (::unshare(CLONE_NEWNS) != 0)
            return "unshare of a user and mount namespace: " + user_refusal + "; of a mount namespace: " + system_text();
    }
    // Mounts made from here on stay in this namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "mount --make-rprivate /: " + system_text();
    return {};
}

std::string mount_all(const std::vector<BindMount>& mounts) {
    for (const BindMount& m : mounts)
        if (::mount(m.source.c_str(), m.target.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return "mount --bind " + m.source.string() + " " + m.target.string() + ": " + system_text();
    return {};
}

[[noreturn]] void run_child(int out, const std::vector<BindMount>& mounts, const std::function<std::string()>& work) {
    std::string why_not = enter_namespaces();
    if (why_not.empty()) why_not = mount_all(mounts);
    std::string message;
    if (!why_not.empty()) {
        message = refused_mark + why_not;
    } else {
        try {
            message = mounted_mark + work();
        } catch (const std::exception& error) {
            message = mounted_mark + std::string("the work threw: ") + error.what();
        }
    }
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

std::string end_of(int status) {
    if (WIFSIGNALED(status)) return "the work ended by signal " + std::to_string(WTERMSIG(status));
    return "the work ended with status " + std::to_string(WEXITSTATUS(status)) + " and no result";
}

}  // namespace

MountedRun run_with_bind_mounts(const std::vector<BindMount>& mounts, const std::function<std::string()>& work) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return {.why_not = "pipe: " + system_text()};
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipe_ends[0]);
        ::close(pipe_ends[1]);
        return {.why_not = "fork: " + system_text()};
    }
    if (child == 0) {
        ::close(pipe_ends[0]);
        run_child(pipe_ends[1], mounts, work);
    }
    ::close(pipe_ends[1]);
    const std::string message = read_all(pipe_ends[0]);
    ::close(pipe_ends[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!message.empty() && message.front() == refused_mark) return {.why_not = message.substr(1)};
    MountedRun run{.mounted = true};
    run.result = !message.empty() && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? message.substr(1) : end_of(status);
    return run;
}

}  // namespace halvrost::testing
