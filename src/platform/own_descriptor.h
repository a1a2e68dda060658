#pragma once
// Names that lead to one of this program's own open descriptors: /dev/stdout, /dev/stderr,
// /dev/fd/N, /proc/self/fd/N, /proc/<this process>/fd/N, and any link whose chain passes through
// one of them. Such a name stands for what the descriptor has open (a file the shell redirected
// into, a pipe, a terminal), so an output named there is written through the descriptor itself:
// at its offset, appending when it was opened to append (">>"), and never by replacing the name.
// Without /proc mounted (a minimal container) such names lead nowhere, yet they still mean the
// descriptor, and are taken as the text of their links spells it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace halvrost {

// The standard descriptors that the program's text goes through.
inline constexpr int standard_output_descriptor = 1;
inline constexpr int standard_error_descriptor = 2;

// The descriptor that `path` leads to: following the links in any of its components one at a time
// (at most 40), a name N is reached in this process's descriptor folder (/proc/self/fd or
// /proc/<this process>/fd, by name, or judged by identity where /proc is mounted, so that /dev/fd
// counts) and N is open. Nothing for any other name, also when a link cannot be read.
std::optional<int> own_descriptor(const std::filesystem::path& path);

// Whether descriptors `fd` and `other` have the same file open, by device and inode: one pipe,
// one terminal, one file that two redirections opened (`> out 2>&1`, and `> out 2> out` too).
bool same_file_open(int fd, int other);

// Whether descriptor `fd` has the null device open (`> /dev/null`), which keeps nothing written
// into it, so that any number of outputs may go there.
bool keeps_nothing(int fd);

// Refuses an output at descriptor `fd`, which `path` leads to, when fd is a standard descriptor
// that was closed when the program started: FileError("cannot write " + path + ": standard output
// was closed when the program started"), likewise standard input and standard error. The name
// then leads to what holds the number now, never where the user meant. write_to_own_descriptor
// refuses so too; a caller of several outputs asks before it writes any.
void refuse_closed_standard_descriptor(int fd, const std::filesystem::path& path);

// Writes the whole of `bytes` through descriptor `fd`, which `path` leads to; the descriptor stays
// open, and a non-blocking one is waited on until it takes them all. Fails as
// refuse_closed_standard_descriptor does, before anything is written, with
// FileError("cannot write " + path + ": descriptor N of this program is not open for writing"),
// or with the system's text after ": " for any other failure ("Broken pipe" for a pipe whose
// reader has gone, a full disk).
void write_to_own_descriptor(int fd, const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace halvrost
