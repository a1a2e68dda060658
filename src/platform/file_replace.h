#pragma once
// Replacing a whole file so that a crash, a power cut or a full disk never leaves it half written.

#include <cstdint>
#include <filesystem>
#include <span>

namespace halvrost {

// Writes the bytes to temporary_path_for(path), flushes them to disk, renames the temporary file
// over path and flushes the folder, so the new file survives a power cut (a folder this process
// may write in but not list cannot be flushed; the file stands all the same). The temporary file is
// always a new one: a regular file left at its name is removed first, so bytes never reach a file
// it was a hard link to, and anything else at its name (a link, a FIFO, a folder, a device) is
// refused and left alone: that fails with FileError("cannot write " + the temporary path) and the
// target is untouched. Renaming replaces the name, never the file behind it: a link or a hard link
// at `path` is replaced, and what it led to stays as it was. A failed rename throws
// std::filesystem::filesystem_error ("rename", both paths). Either failure removes the temporary
// file the call wrote; any other failure to flush the folder fails with FileError("cannot write " +
// path).
void replace_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The temporary path that replace_file uses: the full name with ".tmp" appended.
std::filesystem::path temporary_path_for(const std::filesystem::path& path);

}  // namespace halvrost
