/*
 * Restarts the program by reading this process's argument vector back from /proc/self/cmdline and
 * passing it, first element included, to start_program with the given executable.
 */
#include "platform/restart_program.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/start_program.h"

namespace halvrost {

namespace {

// The current argument vector: /proc/self/cmdline holds each argument followed by a NUL.
std::vector<std::string> current_arguments() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::size_t start = 0;
    // Splits at each NUL; an unreadable file yields an empty vector, which start_program refuses,
    // so the restart then reports false.
    while (start < all.size()) {
        const std::size_t end = all.find('\0', start);
        const std::size_t stop = end == std::string::npos ? all.size() : end;
        arguments.push_back(all.substr(start, stop - start));
        start = stop + 1;
    }
    return arguments;
}

}  // namespace

bool restart_program(const std::filesystem::path& executable) {
    return start_program(executable, current_arguments()).has_value();
}

}  // namespace halvrost
