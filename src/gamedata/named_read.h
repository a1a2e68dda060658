#pragma once
// Reading a data file so that a damaged one is named: the readers' own texts ("read past end of
// data", "not an 8-bit BMP") do not say which file, and the program shows them to the user.

#include <exception>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "platform/file_error.h"

namespace halvrost {

// A reader's failure on one file: "<path>: <the reader's text>".
class DamagedFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws DamagedFile("<path>: " + text), or DamagedFile(text) when the text already starts with
// the path (the archive readers name themselves).
[[noreturn]] void throw_damaged_file(const std::filesystem::path& path, std::string_view text);

// reader(path), with any failure of the reader as DamagedFile naming the path. A FileError
// ("cannot open " + path, ...) names its file already and passes unchanged.
template <class Reader>
std::invoke_result_t<Reader, const std::filesystem::path&> read_named(const std::filesystem::path& path,
                                                                      Reader&& reader) {
    try {
        return std::invoke(std::forward<Reader>(reader), path);
    } catch (const FileError&) { throw; } catch (const std::exception& failure) {
        throw_damaged_file(path, failure.what());
    }
}

}  // namespace halvrost
