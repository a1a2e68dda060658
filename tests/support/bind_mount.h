#pragma once
// A bind mount for the length of a test: `source` shown at `target` (an existing folder) through
// mount(2), unmounted when the object goes. Making one needs the right to mount (root, or
// CAP_SYS_ADMIN); where the system refuses, mounted() is false and error() says why, so the test
// can skip. Declare it after the TempDir that holds the target, so that it is unmounted before the
// folder is removed: removing through the mount would remove the source's files.

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace halvrost::testing {

class BindMount {
public:
    BindMount(const std::filesystem::path& source, const std::filesystem::path& target) : target_(target) {
        if (::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0)
            mounted_ = true;
        else
            error_ = "mount --bind " + source.string() + " " + target.string() + ": " + std::strerror(errno);
    }
    ~BindMount() {
        // Detached at once even when a file in it is still open.
        if (mounted_) ::umount2(target_.c_str(), MNT_DETACH);
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& error() const { return error_; }

private:
    std::filesystem::path target_;
    bool mounted_ = false;
    std::string error_;
};

}  // namespace halvrost::testing
