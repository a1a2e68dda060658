#pragma once
// The file helpers of the updater: the checksum list's lookup, the package's digest, whole-file
// reads with a size cap and writes, and where each package entry goes in the work folder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "gamedata/bytes.h"

namespace halvrost {

// The digest that the checksum list (lines of 64 hexadecimal digits, a blank, an optional "*" or
// second blank, and the file name; trailing CR and blanks ignored) gives for `name`, in lower case.
// The first line naming the file decides: when its digits are not all hexadecimal there is no value,
// whatever later lines say.
std::optional<std::string> checksum_for(std::string_view list, std::string_view name);

// SHA-256 of the file's bytes, read in chunks of 65536, as 64 lower-case hexadecimal digits; none
// when it cannot be opened or a read fails before its end.
std::optional<std::string> sha256_file(const std::filesystem::path& path);

// The whole file; none when it cannot be opened or read, or holds more than `largest` bytes.
std::optional<Bytes> read_file_up_to(const std::filesystem::path& path, std::uint64_t largest);

// Creates or truncates the file and stores the bytes; true when writing and closing succeeded.
bool write_whole_file(const std::filesystem::path& path, ByteSpan bytes);

// Where a package entry goes below the work folder's "files", or none to skip it. The package's top
// folder (the first component, whatever it is) is dropped; its direct files and the "languages/"
// and "ceiling_lights/" subtrees are taken. Backslashes count as "/". Paths with a control
// character, ":" or "..", absolute or ending in "/", or with a component that is empty, starts with "."
// or ends in ".old" are skipped.
std::optional<std::string> package_entry_path(std::string_view entry_path);

}  // namespace halvrost
