#include "gamedata/file_io.h"

#include <fstream>
#include <system_error>

#include "platform/page_prefault.h"

namespace halvrost {

namespace fs = std::filesystem;

Bytes read_whole_file(const fs::path& path) {
    Bytes bytes;
    read_whole_file(path, bytes);
    return bytes;
}

void read_whole_file(const fs::path& path, Bytes& bytes) {
    RegularFile file(path);
    file.read(0, file.size(), bytes);
}

RegularFile::RegularFile(const fs::path& path) : path_(path) {
    std::error_code ec;
    // A folder opens as a stream on Linux and reports a huge length; refuse all but regular files.
    if (!fs::is_regular_file(path, ec)) fail();
    in_ = std::make_unique<std::ifstream>(path, std::ios::binary | std::ios::ate);
    const std::streamoff length = *in_ ? static_cast<std::streamoff>(in_->tellg()) : -1;
    if (length < 0) fail();
    size_ = static_cast<std::uint64_t>(length);
}

RegularFile::~RegularFile() = default;

Bytes RegularFile::read(std::uint64_t offset, std::uint64_t count) {
    Bytes bytes;
    read(offset, count, bytes);
    return bytes;
}

void RegularFile::read(std::uint64_t offset, std::uint64_t count, Bytes& bytes) {
    if (count > bytes.capacity()) {
        // Fresh room, made present at once rather than a page at a time by the zero fill.
        Bytes room;
        room.reserve(count);
        prefault_pages(room.data(), count);
        bytes.swap(room);
    }
    bytes.resize(count);
    in_->seekg(static_cast<std::streamoff>(offset));
    if (count != 0 && !in_->read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count))) fail();
}

void RegularFile::fail() const { throw FileError("cannot open " + path_.string()); }

void write_file_replacing(const fs::path& path, ByteSpan bytes) { replace_file(path, bytes); }

void write_output_file(const fs::path& path, ByteSpan bytes) {
    try {
        replace_file(path, bytes);
    } catch (const FileError&) {
        throw FileError("cannot write " + path.string());
    } catch (const fs::filesystem_error&) {
        throw FileError("cannot write " + path.string());
    }
}

}  // namespace halvrost
