#pragma once
// A fuzz input read as a command line: the bytes split at each 0 byte into arguments.

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

inline std::vector<std::string_view> nul_separated_arguments(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> arguments;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}
