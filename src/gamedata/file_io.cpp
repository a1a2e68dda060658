#include "gamedata/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace halvrost {

namespace fs = std::filesystem;

Bytes read_whole_file(const fs::path& path) {
    std::error_code ec;
    // A folder opens as a stream on Linux and reports a huge length; refuse all but regular files.
    if (!fs::is_regular_file(path, ec)) throw std::runtime_error("cannot open " + path.string());
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    const std::streamoff length = in.tellg();
    if (length < 0) throw std::runtime_error("cannot open " + path.string());
    Bytes bytes(static_cast<std::size_t>(length));
    in.seekg(0);
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), length))
        throw std::runtime_error("cannot open " + path.string());
    return bytes;
}

fs::path temporary_path_for(const fs::path& path) {
    fs::path temporary = path;
    temporary += ".tmp";
    return temporary;
}

namespace {

// Writes and syncs the whole buffer; false on any failure.
bool write_and_sync(const fs::path& path, ByteSpan bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            ok = errno == EINTR;
            continue;
        }
        done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

}  // namespace

void write_file_replacing(const fs::path& path, ByteSpan bytes) {
    const fs::path temporary = temporary_path_for(path);
    if (!write_and_sync(temporary, bytes)) throw std::runtime_error("cannot write " + temporary.string());
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        throw fs::filesystem_error("rename", temporary, path, std::error_code(errno, std::generic_category()));
}

}  // namespace halvrost
