#include "platform/executable_path.h"

#include <unistd.h>

#include <string>

namespace halvrost {

namespace {

constexpr std::size_t first_buffer_size = 512;
constexpr std::size_t longest_path = 32768;

}  // namespace

std::filesystem::path executable_path() {
    // readlink does not say when it cut the answer short: an answer that fills the whole buffer
    // may be cut, so ask again with a buffer twice the size.
    for (std::size_t size = first_buffer_size; size <= longest_path; size *= 2) {
        std::string buffer(size, '\0');
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length <= 0) return {};
        if (static_cast<std::size_t>(length) < size) {
            buffer.resize(static_cast<std::size_t>(length));
            return buffer;
        }
    }
    return {};
}

}  // namespace halvrost
