/*
 * Wraps filesystem calls in helpers that return an error code instead of throwing.
 * rename_replacing falls back to copying and then removing when a rename crosses file systems.
 */
#include "update/file_ops.h"

namespace halvrost {

namespace fs = std::filesystem;

namespace {

// Only files are moved between file systems (the update's sources are files it wrote itself).
std::error_code copy_then_remove(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (error) {
        std::error_code ignored;
        // Only a regular file at the destination is removed, so no partial copy stays behind. The
        // copy's error is returned, not the removal's.
        if (fs::is_regular_file(to, ignored)) fs::remove(to, ignored);
        return error;
    }
    fs::remove(from, error);
    return error;
}

}  // namespace

std::error_code rename_replacing(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    // Only a cross-device error takes the fallback; any other rename error is returned as it is.
    if (error == std::errc::cross_device_link) return copy_then_remove(from, to);
    return error;
}

std::error_code remove_entry(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
    return error;
}

std::error_code remove_tree(const fs::path& path) {
    std::error_code error;
    fs::remove_all(path, error);
    return error;
}

}  // namespace halvrost
