#include "support/bind_mount.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "support/child_work.h"

namespace halvrost::testing {

namespace {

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

}  // namespace

MountedRun run_with_bind_mounts(const std::vector<BindMount>& mounts, const std::function<std::string()>& work) {
    const ChildWork run = run_child_work(
        [&] {
            const std::string why_not = enter_namespaces();
            return why_not.empty() ? mount_all(mounts) : why_not;
        },
        work);
    return {.mounted = run.ran, .result = run.result, .why_not = run.why_not};
}

}  // namespace halvrost::testing
