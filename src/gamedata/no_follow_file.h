#pragma once
// Writing a new file below a folder without following any link on the way: for extracting
// untrusted archives into a folder where someone may have planted links or named pipes.

#include <filesystem>
#include <string_view>

#include "gamedata/bytes.h"

namespace halvrost {

class NoFollowFile {
public:
    // Creates (or empties) folder / relative, where `relative` is a safe "/"-joined path, making
    // the folders between them. `folder` itself must exist. Every folder below it and the file
    // must be a real folder or a regular file, never a link (dangling or not), a named pipe or a
    // device: anything else fails with "cannot write " + the path at fault, and nothing is
    // written through it.
    NoFollowFile(const std::filesystem::path& folder, std::string_view relative);
    ~NoFollowFile();
    NoFollowFile(const NoFollowFile&) = delete;
    NoFollowFile& operator=(const NoFollowFile&) = delete;

    // Appends the bytes; fails with "cannot write " + path.
    void write(ByteSpan bytes);
    // Closes the file; fails with "cannot write " + path when the bytes did not all reach it.
    void close();

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    int fd_ = -1;
};

}  // namespace halvrost
