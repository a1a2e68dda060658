#pragma once
// A fresh, empty folder under the system temporary folder, removed with everything in it when
// the object goes away.

#include <filesystem>

namespace halvrost::testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

private:
    std::filesystem::path path_;
};

}  // namespace halvrost::testing
