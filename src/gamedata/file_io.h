#pragma once
// Whole-file and part-file reading, and crash-safe whole-file writing.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>

#include "gamedata/bytes.h"
#include "platform/file_error.h"
#include "platform/file_replace.h"

namespace halvrost {

// The whole content of a regular file. Anything that cannot be opened as a regular file (missing,
// a folder, a device) fails with FileError("cannot open " + path).
Bytes read_whole_file(const std::filesystem::path& path);
// read_whole_file into `bytes`, whose block is reused when it has the room: for a caller that reads
// file after file of one size.
void read_whole_file(const std::filesystem::path& path, Bytes& bytes);

// A regular file read in parts, failing as read_whole_file does.
class RegularFile {
public:
    explicit RegularFile(const std::filesystem::path& path);
    ~RegularFile();

    std::uint64_t size() const { return size_; }
    // The bytes from offset to offset + count, within the file.
    Bytes read(std::uint64_t offset, std::uint64_t count);
    // read into `bytes`, which becomes `count` bytes long.
    void read(std::uint64_t offset, std::uint64_t count, Bytes& bytes);

private:
    [[noreturn]] void fail() const;

    std::filesystem::path path_;
    std::unique_ptr<std::ifstream> in_;
    std::uint64_t size_ = 0;
};

// Replaces the file's content through replace_file: never half written, never through a link at
// the temporary path; fails as replace_file does.
void write_file_replacing(const std::filesystem::path& path, ByteSpan bytes);

// A file the user named for a program's output (a capture, a screenshot, --save-to). What stands
// at the name decides how it is written:
// - a name that leads to one of the program's own open descriptors (/dev/stdout, /dev/fd/N,
//   /proc/self/fd/N, or a link to one, also without /proc mounted; platform/own_descriptor.h):
//   written through that descriptor, into whatever it has open, waiting while a non-blocking one
//   is full, and never replaced; refused with FileError("cannot write " + path + ": standard output
//   was closed when the program started") when it is a standard descriptor that was closed then;
// - nothing, a regular file or a link, in a folder that takes new files: as write_file_replacing
//   writes it, so a link is replaced, never followed;
// - a character device or a FIFO, or a link to one (/dev/null, a pipe into another program):
//   written into, and left what it is;
// - a regular file in a folder where this process may make no new file: written into, as the one
//   way left, unless it has a second name or is read-only; those, and a link there, which cannot
//   be replaced, are refused with the reason (platform/write_in_place.h);
// - a folder, a block device or a socket: refused, untouched, with FileError("cannot write " +
//   path + ": it is a folder" / "it is a block device" / "it is a socket").
// A replacement that another user's file in a sticky folder forbids fails with FileError("cannot
// write " + path + ": it belongs to another user, and its folder's sticky bit lets only its owner
// replace it"). Writing into a device, a FIFO or a descriptor fails with the system's text after
// the path ("cannot write /dev/full: No space left on device", "cannot write /dev/stdout: Broken
// pipe"); any other failure of a replacement
// is FileError("cannot write " + path), naming the file the user asked for rather than its
// temporary file.
void write_output_file(const std::filesystem::path& path, ByteSpan bytes);

}  // namespace halvrost
