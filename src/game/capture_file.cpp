/*
 * Writes a whole byte buffer to a file; a partly written file is removed before FileError is
 * thrown.
 */
#include "game/capture_file.h"

#include <fstream>
#include <system_error>

#include "platform/file_error.h"

namespace halvrost {

void write_capture_file(const std::filesystem::path& path, ByteSpan bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) {
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // Checked after close, so a failure that only shows on close also counts.
        if (out) return;
        std::error_code ignored;
        if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
    }
    throw FileError("cannot write " + path.string());
}

}  // namespace halvrost
