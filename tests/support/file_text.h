#pragma once
// Whole small files as text, for tests that write fixtures and read results.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace halvrost::testing {

// The file's bytes; "" when it cannot be read.
inline std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void write_text(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace halvrost::testing
