#include "gamedata/file_io.h"

#include <fstream>
#include <system_error>

namespace halvrost {

namespace fs = std::filesystem;

Bytes read_whole_file(const fs::path& path) {
    std::error_code ec;
    // A folder opens as a stream on Linux and reports a huge length; refuse all but regular files.
    if (!fs::is_regular_file(path, ec)) throw FileError("cannot open " + path.string());
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw FileError("cannot open " + path.string());
    const std::streamoff length = in.tellg();
    if (length < 0) throw FileError("cannot open " + path.string());
    Bytes bytes(static_cast<std::size_t>(length));
    in.seekg(0);
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), length))
        throw FileError("cannot open " + path.string());
    return bytes;
}

void write_file_replacing(const fs::path& path, ByteSpan bytes) { replace_file(path, bytes); }

}  // namespace halvrost
