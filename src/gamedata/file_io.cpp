#include "gamedata/file_io.h"

#include <fstream>
#include <optional>
#include <system_error>

#include "platform/own_descriptor.h"
#include "platform/page_prefault.h"
#include "platform/write_in_place.h"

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

namespace {

// What stands at an output's name, with a link taken for what it leads to when that is a device or
// a FIFO (a pipe into another program): those are written into wherever the name leads, while a
// link to anything else is replaced.
fs::file_type output_type(const fs::path& path) {
    std::error_code unknown;  // nothing is known of the name: the writing tells what fails
    const fs::file_type type = fs::symlink_status(path, unknown).type();
    if (type != fs::file_type::symlink) return type;
    const fs::file_type target = fs::status(path, unknown).type();
    return target == fs::file_type::character || target == fs::file_type::fifo ? target : type;
}

// What stands at an output's name that is neither replaced nor written into, as the refusal names
// it; nothing for the rest.
const char* refused_output(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory: return "a folder";
        case fs::file_type::block: return "a block device";
        case fs::file_type::socket: return "a socket";
        default: return nullptr;
    }
}

// The refusal of a failed replacement, with the reason when it is one the user can act on.
[[noreturn]] void refuse_replacing(const fs::path& path) {
    if (sticky_folder_keeps(path))
        throw FileError("cannot write " + path.string() +
                        ": it belongs to another user, and its folder's sticky bit lets only its owner replace it");
    throw FileError("cannot write " + path.string());
}

// replace_file, failing with the name the user gave rather than its temporary file.
void replace_output(const fs::path& path, ByteSpan bytes) {
    try {
        replace_file(path, bytes);
    } catch (const FileError&) {
        refuse_replacing(path);
    } catch (const fs::filesystem_error&) {
        refuse_replacing(path);
    }
}

}  // namespace

void write_output_file(const fs::path& path, ByteSpan bytes) {
    if (const std::optional<int> fd = own_descriptor(path)) {
        write_to_own_descriptor(*fd, path, bytes);
        return;
    }
    const fs::file_type type = output_type(path);
    if (const char* refused = refused_output(type))
        throw FileError("cannot write " + path.string() + ": it is " + refused);
    if (type == fs::file_type::character || type == fs::file_type::fifo) {
        // Renaming a file over it would do away with the device or the FIFO.
        write_in_place(path, bytes, InPlace::device_or_fifo);
    } else if ((type == fs::file_type::regular || type == fs::file_type::symlink) &&
               !folder_takes_new_files(path.parent_path())) {
        // The one way such a file can still be written; a link there is refused, with the reason.
        write_in_place(path, bytes, InPlace::sole_file);
    } else {
        replace_output(path, bytes);
    }
}

}  // namespace halvrost
