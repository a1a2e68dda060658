#pragma once
// A chain of folders whose full path is longer than the system lets a path be: what a walk over
// paths cannot reach to its end. Made, and removed when the object goes, folder by folder through
// descriptors, as no path reaches the bottom.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace halvrost::testing {

class TooDeepFolder {
public:
    // The chain starts with a folder in `parent`.
    explicit TooDeepFolder(const std::filesystem::path& parent) : top_(parent / name()) {
        int folder = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY);
        for (; made_ < levels && folder >= 0; ++made_) {
            const int next = ::mkdirat(folder, name().c_str(), 0755) == 0
                                 ? ::openat(folder, name().c_str(), O_RDONLY | O_DIRECTORY)
                                 : -1;
            ::close(folder);
            folder = next;
            if (next < 0) break;
        }
        if (folder >= 0) ::close(folder);
    }
    ~TooDeepFolder() {
        // Down to the bottom, then up, each folder removed from its parent reached through "..".
        int folder = ::open(top_.c_str(), O_RDONLY | O_DIRECTORY);
        for (int level = 1; level < made_ && folder >= 0; ++level) {
            const int next = ::openat(folder, name().c_str(), O_RDONLY | O_DIRECTORY);
            ::close(folder);
            folder = next;
        }
        for (int level = 0; level < made_ && folder >= 0; ++level) {
            const int parent = ::openat(folder, "..", O_RDONLY | O_DIRECTORY);
            ::close(folder);
            if (parent >= 0) ::unlinkat(parent, name().c_str(), AT_REMOVEDIR);
            folder = parent;
        }
        if (folder >= 0) ::close(folder);
    }
    TooDeepFolder(const TooDeepFolder&) = delete;
    TooDeepFolder& operator=(const TooDeepFolder&) = delete;

    bool made() const { return made_ == levels; }
    // The first path of the chain too long to be used: the system's limit is 4096 bytes with the
    // terminating zero.
    std::filesystem::path first_too_long() const {
        std::filesystem::path path = top_;
        while (path.string().size() < path_limit) path /= name();
        return path;
    }

private:
    static constexpr int levels = 20;
    static constexpr std::size_t path_limit = 4096;
    static std::string name() { return std::string(250, 'd'); }

    std::filesystem::path top_;
    int made_ = 0;
};

}  // namespace halvrost::testing
