/*
 * Unpacks a package by its format: a zip goes straight to read_zip, while a gzip-compressed tar is
 * first gunzipped whole, capped at archive_limit::gunzip_output, and then read by read_tar.
 */
#include "update/inflate.h"
#include "update/package_readers.h"

namespace halvrost {

UnpackResult unpack_package(ByteSpan package, bool is_gzip_tar, const EntryCallback& callback) {
    if (!is_gzip_tar) return read_zip(package, callback);
    const auto tar = gunzip(package, archive_limit::gunzip_output);
    if (!tar) return unpack_failed("tar.gz: cannot gunzip");
    return read_tar(*tar, callback);
}

}  // namespace halvrost
