/*
 * Lets a root test process drop to uid and gid 65534 on a tree of its own: the tree is handed over
 * with `lchown`, so links change owner and their targets do not, then the groups, the gid and the
 * uid are dropped in turn. A non-root process is left unchanged. The run helpers wrap this as the
 * set-up of `run_child_work`, and the mode variant changes a folder's rights around that run.
 */
#include "support/ordinary_user.h"

#include <grp.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace halvrost::testing {

namespace {

// Reads `errno` right after the failed call, before anything can overwrite it.
std::string failed(const std::string& what) { return what + ": " + std::strerror(errno); }

std::string hand_over(const std::filesystem::path& path) {
    return ::lchown(path.c_str(), ordinary_user_id, ordinary_user_id) == 0 ? "" : failed("chown " + path.string());
}

}  // namespace

std::string become_ordinary_user(const std::filesystem::path& owned) {
    if (::geteuid() != 0) return {};
    std::string why_not = hand_over(owned);
    std::error_code error;
    // The walk stops at the first chown failure or iteration error; an iteration error is reported
    // first.
    for (std::filesystem::recursive_directory_iterator it(owned, error), end; why_not.empty() && !error && it != end;
         it.increment(error))
        why_not = hand_over(it->path());
    if (error) return "walking " + owned.string() + ": " + error.message();
    if (!why_not.empty()) return why_not;
    // Each of these needs root, so `setuid` must come last; after it the groups and gid could not
    // be dropped.
    if (::setgroups(0, nullptr) != 0) return failed("setgroups");
    if (::setgid(ordinary_user_id) != 0) return failed("setgid");
    if (::setuid(ordinary_user_id) != 0) return failed("setuid");
    return {};
}

ChildWork run_as_ordinary_user(const std::filesystem::path& owned, const std::function<std::string()>& work) {
    return run_child_work([&] { return become_ordinary_user(owned); }, work);
}

ChildWork run_as_ordinary_user_with_mode(const std::filesystem::path& owned, const std::filesystem::path& folder,
                                         std::filesystem::perms mode, const std::function<std::string()>& work) {
    std::filesystem::permissions(folder, mode);
    const ChildWork run = run_as_ordinary_user(owned, work);
    // The owner's rights are added back whatever the work returned, so the test can list and
    // remove the folder.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    return run;
}

}  // namespace halvrost::testing
