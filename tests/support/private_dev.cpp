/*
 * Gives a test child process a /dev or /proc of its own, kept inside a mount namespace of the
 * child's own. Each entry point checks for root, unshares a mount namespace, marks every mount
 * private, then mounts a tmpfs over the target. enter_private_dev writes into /dev only after
 * confirming it is an empty tmpfs. Each returns empty on success, or else a reason with the errno
 * text.
 */
#include "support/private_dev.h"

#include <dirent.h>
#include <linux/magic.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace halvrost::testing {

namespace {

constexpr const char* dev = "/dev";
constexpr const char* proc = "/proc";
constexpr const char* null_device = "/dev/null";
// The links a Linux /dev has to the process's own descriptors.
constexpr std::pair<const char*, const char*> descriptor_links[] = {{"/dev/fd", "/proc/self/fd"},
                                                                    {"/dev/stdin", "/proc/self/fd/0"},
                                                                    {"/dev/stdout", "/proc/self/fd/1"},
                                                                    {"/dev/stderr", "/proc/self/fd/2"}};

// Call only straight after the failing call, while errno still holds that call's code.
std::string failed(const std::string& what) { return what + ": " + std::strerror(errno); }

// Whether /dev is now a tmpfs holding nothing: the one place a node may be made.
bool dev_is_fresh_tmpfs() {
    struct statfs system {};
    // Checking the filesystem type makes sure a mount that did not take never leads to nodes being
    // made in the machine's real /dev.
    if (::statfs(dev, &system) != 0 || system.f_type != TMPFS_MAGIC) return false;
    DIR* folder = ::opendir(dev);
    if (folder == nullptr) return false;
    bool empty = true;
    // Any name besides "." and ".." means the folder is not fresh.
    while (const dirent* entry = ::readdir(folder))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) empty = false;
    ::closedir(folder);
    return empty;
}

// A mount namespace of this process's own, whose mounts from now on stay in it.
std::string enter_mount_namespace() {
    if (::unshare(CLONE_NEWNS) != 0) return failed("unshare of a mount namespace");
    // Without the recursive private mark, the tmpfs mounts below could propagate through shared
    // mounts into the parent's namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return failed("mount --make-rprivate /");
    return {};
}

}  // namespace

std::string enter_private_dev() {
    if (::geteuid() != 0) return "device nodes are made by root only";
    if (std::string why_not = enter_mount_namespace(); !why_not.empty()) return why_not;
    if (::mount("tmpfs", dev, "tmpfs", MS_NOSUID | MS_NOEXEC, "mode=0755") != 0) return failed("mount tmpfs on /dev");
    if (!dev_is_fresh_tmpfs()) return "/dev is not the fresh tmpfs just mounted";
    if (::mknod(null_device, S_IFCHR | 0666, ::makedev(1, 3)) != 0) return failed("mknod /dev/null");
    // The mode the umask took off.
    if (::chmod(null_device, 0666) != 0) return failed("chmod /dev/null");
    // Stops at the first symlink that fails, leaving the earlier links in place.
    for (const auto& [link, target] : descriptor_links)
        if (::symlink(target, link) != 0) return failed(std::string("symlink ") + link);
    return {};
}

std::string hide_proc() {
    if (::geteuid() != 0) return "only root mounts over /proc";
    if (std::string why_not = enter_mount_namespace(); !why_not.empty()) return why_not;
    // Mode 0555 leaves the empty /proc readable and searchable but not writable.
    if (::mount("tmpfs", proc, "tmpfs", MS_NOSUID | MS_NOEXEC, "mode=0555") != 0) return failed("mount tmpfs on /proc");
    return {};
}

}  // namespace halvrost::testing
