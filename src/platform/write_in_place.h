#pragma once
// Writing into what already stands at a name instead of replacing it: for an output the user named
// at a device or a FIFO, or at a file in a folder where no new file can be made.

#include <cstdint>
#include <filesystem>
#include <span>

namespace halvrost {

// What write_in_place may write into; it checks on the opened file, so a name swapped between the
// caller's look and the opening is never written through.
enum class InPlace {
    // A character device or a FIFO, also one that a link leads to (/dev/stdout, /dev/fd/N), written
    // as it is; a FIFO waits, as every writer of one does, until a reader opens it.
    device_or_fifo,
    // A regular file at the name itself, never through a link, and of no other name: a hard link's
    // file would take the bytes behind the user's back. Emptied first; not crash-safe, so a file
    // cut short by a full disk stays cut short.
    sole_file,
};

// Opens what stands at `path` for writing, without making anything, and writes the bytes into it
// when it is what `target` allows; anything else is refused and left as it was. Fails with
// FileError("cannot write " + path + ": " + why), where why is, for a sole_file (which is written
// only because its folder takes no new file, so the refusal says so):
// - "it is a link, and its folder takes no new file";
// - "it is read-only, and its folder takes no new file" (this user may not write it);
// - "it has a second name (a hard link), and its folder takes no new file";
// for either target "it changed while it was opened" when the opening reached something else than
// what was looked at, and otherwise the system's text ("Permission denied", "No space left on
// device").
void write_in_place(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, InPlace target);

// Whether this process may make a new file in the folder (empty: the working folder), by its
// effective user and groups.
bool folder_takes_new_files(const std::filesystem::path& folder);

// Whether the sticky bit of the folder of `path` keeps this process from replacing what stands
// there: the folder has it, and neither the folder nor what stands at the name belongs to this
// process's effective user. Root passes over the bit, so a caller asks this only after a
// replacement failed.
bool sticky_folder_keeps(const std::filesystem::path& path);

}  // namespace halvrost
