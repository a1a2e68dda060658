#pragma once
// Whole-file reading and crash-safe whole-file writing.

#include <filesystem>

#include "gamedata/bytes.h"

namespace halvrost {

// The whole content of a regular file. Anything that cannot be opened as a regular file (missing,
// a folder, a device) fails with "cannot open " + path.
Bytes read_whole_file(const std::filesystem::path& path);

// Writes bytes to path + ".tmp", flushes it to disk, then renames it over path, so a crash or a
// full disk never leaves a half-written target. Fails with "cannot write " + the temporary path
// when the temporary file cannot be written (the target is then untouched), and with a
// std::filesystem::filesystem_error ("rename", both paths) when the rename fails.
void write_file_replacing(const std::filesystem::path& path, ByteSpan bytes);

// The temporary path that write_file_replacing uses: the full name with ".tmp" appended.
std::filesystem::path temporary_path_for(const std::filesystem::path& path);

}  // namespace halvrost
