#pragma once
// What the package readers hand out: one file or folder of an archive at a time, through a callback,
// and how a whole read ended. The readers only decode bytes in memory: they never create files,
// links or devices, and they never throw for bad archive data.

#include <cstdint>
#include <functional>
#include <string>

#include "gamedata/bytes.h"

namespace halvrost {

// One file or folder of an archive.
struct ArchiveEntry {
    std::string path{};  // "/"-separated, the stored bytes as they are
    bool is_directory = false;
    bool executable = false;  // the stored mode has an execute bit (0o111); false when no mode is known
    Bytes data{};             // the file's contents; empty for a folder
};

// Called once per entry in archive order; returns true to go on, false to stop the read ("stopped").
using EntryCallback = std::function<bool(ArchiveEntry&)>;

// How a read ended; entries handed out before a failure stay handed out.
struct UnpackResult {
    bool ok = false;
    std::string error;  // empty when ok
};

namespace archive_limit {
// Caps that bound the memory a hostile archive can claim.
inline constexpr std::uint64_t gunzip_output = 268435456;  // 256 MiB
inline constexpr std::uint64_t tar_entry_size = 268435456;
inline constexpr std::uint64_t zip_total_size = 268435456;  // sum of a zip's uncompressed sizes
inline constexpr std::uint32_t entries = 4096;              // of a tar archive, and of a zip's end record
}  // namespace archive_limit

inline UnpackResult unpack_ok() { return {.ok = true, .error = {}}; }
inline UnpackResult unpack_failed(std::string error) { return {.ok = false, .error = std::move(error)}; }

}  // namespace halvrost
