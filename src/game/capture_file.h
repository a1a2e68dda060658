#pragma once
// Writing a capture run's output file (picture, sound recording) in one go.

#include <filesystem>

#include "gamedata/bytes.h"

namespace halvrost {

// Creates or truncates the file and writes the bytes. Any failure, on opening, writing or
// closing (a full disk shows only there), throws FileError("cannot write " + path); what was
// written of a failed file is then removed, so no truncated capture is left behind.
void write_capture_file(const std::filesystem::path& path, ByteSpan bytes);

}  // namespace halvrost
