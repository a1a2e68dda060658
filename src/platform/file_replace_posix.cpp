#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/file_error.h"
#include "platform/internal/posix_file.h"

namespace halvrost {

namespace fs = std::filesystem;

namespace {

// Flushes the folder's entries, so a rename in it is on disk. A file system that cannot flush
// folders (EINVAL) keeps its entries another way. A folder this process may not open (one it may
// write in but not list, mode 0311) cannot be flushed from here: the file is written and renamed
// all the same, so that is no failure.
bool sync_folder(const fs::path& folder) {
    posix::Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return errno == EACCES;
    return ::fsync(fd.get()) == 0 || errno == EINVAL;
}

// A regular file left at the temporary path goes, so the bytes never reach whatever it shares its
// data with (a hard link to a shipped file); anything else there is left for the creation to refuse.
void remove_leftover_file(const fs::path& temporary) {
    struct stat status {};
    if (::lstat(temporary.c_str(), &status) == 0 && S_ISREG(status.st_mode)) ::unlink(temporary.c_str());
}

}  // namespace

fs::path temporary_path_for(const fs::path& path) {
    fs::path temporary = path;
    temporary += ".tmp";
    return temporary;
}

void replace_file(const fs::path& path, std::span<const std::uint8_t> bytes) {
    const fs::path temporary = temporary_path_for(path);
    remove_leftover_file(temporary);
    posix::Descriptor fd(posix::create_new_regular(AT_FDCWD, temporary.c_str()));
    if (fd.get() < 0) throw FileError("cannot write " + temporary.string());
    const bool written = posix::write_all(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    if (!fd.close() || !written) {
        ::unlink(temporary.c_str());
        throw FileError("cannot write " + temporary.string());
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::error_code error(errno, std::generic_category());
        ::unlink(temporary.c_str());
        throw fs::filesystem_error("rename", temporary, path, error);
    }
    if (!sync_folder(path.parent_path())) throw FileError("cannot write " + path.string());
}

}  // namespace halvrost
