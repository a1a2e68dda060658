#pragma once
// A private work folder: fresh, unique and readable by its owner only, removed with all its
// content when the object goes away. Two runs at once never share one, and nothing that was
// there before is ever removed.

#include <filesystem>
#include <string_view>

namespace halvrost {

class TemporaryFolder {
public:
    // Makes "<system temporary folder>/<prefix>-XXXXXX" (mkdtemp, mode 0700). A missing system
    // temporary folder or a failed creation throws std::filesystem::filesystem_error with the
    // system's text.
    explicit TemporaryFolder(std::string_view prefix);
    // Removes the folder and its content; a failure leaves what could not be removed.
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace halvrost
