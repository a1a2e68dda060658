#include "platform/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace halvrost {

namespace {

constexpr std::array<std::string_view, 3> standard_names{"standard input", "standard output", "standard error"};

// Set once at the start, before any other thread runs.
std::array<bool, 3> closed_at_start{};

bool is_closed(int fd) { return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

}  // namespace

void keep_standard_descriptors_open() {
    // Taken in ascending order, each opening gets the lowest free number: the one found closed. The
    // /dev/null descriptors are inherited, as the closed ones' absence would not be, by any program
    // started from here, which then finds its own standard descriptors open too.
    for (int fd = 0; fd < static_cast<int>(standard_names.size()); ++fd) {
        if (!is_closed(fd)) continue;
        closed_at_start[static_cast<std::size_t>(fd)] = true;
        if (::open("/dev/null", O_RDWR) < 0) ::open("/", O_RDONLY | O_DIRECTORY);
    }
}

std::optional<std::string_view> closed_standard_descriptor(int fd) {
    if (fd < 0 || fd >= static_cast<int>(standard_names.size()) || !closed_at_start[static_cast<std::size_t>(fd)])
        return std::nullopt;
    return standard_names[static_cast<std::size_t>(fd)];
}

}  // namespace halvrost
