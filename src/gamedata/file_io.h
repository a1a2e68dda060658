#pragma once
// Whole-file reading and crash-safe whole-file writing.

#include <filesystem>

#include "gamedata/bytes.h"
#include "platform/file_error.h"
#include "platform/file_replace.h"

namespace halvrost {

// The whole content of a regular file. Anything that cannot be opened as a regular file (missing,
// a folder, a device) fails with FileError("cannot open " + path).
Bytes read_whole_file(const std::filesystem::path& path);

// Replaces the file's content through replace_file: never half written, never through a link at
// the temporary path; fails as replace_file does.
void write_file_replacing(const std::filesystem::path& path, ByteSpan bytes);

}  // namespace halvrost
