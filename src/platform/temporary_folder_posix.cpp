/*
 * mkdtemp replaces the XXXXXX with a unique suffix and creates the folder with mode 0700 in one
 * step. The destructor removes it recursively, ignoring errors.
 */
#include "platform/temporary_folder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace halvrost {

TemporaryFolder::TemporaryFolder(std::string_view prefix) {
    const std::filesystem::path parent = std::filesystem::temp_directory_path();
    std::string pattern = (parent / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp rewrites the pattern in place, which is why it is a mutable string that then becomes
    // path_.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::filesystem::filesystem_error("cannot make a temporary folder", parent,
                                                std::error_code(errno, std::generic_category()));
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace halvrost
