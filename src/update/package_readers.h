#pragma once
// Readers of release packages held whole in memory: tar (POSIX ustar, with the GNU long-name and pax
// path extensions), zip (stored and deflated entries; no zip64, no encryption) and a gzip-compressed
// tar. Each hands every entry to the callback in archive order and stops at the first problem with
// one of these texts:
//   "tar.gz: cannot gunzip"
//   "tar: no end marker", "tar: bad header checksum", "tar: bad size", "tar: too many entries"
//   "zip: too short", "zip: no end of central directory", "zip: zip64 is not supported",
//   "zip: too many entries", "zip: bad central directory", "zip: bad central entry",
//   "zip: encrypted entry", "zip: unsupported method", "zip: too big", "zip: bad local header",
//   "zip: entry out of the file", "zip: cannot inflate " + path, "zip: bad stored size",
//   "zip: bad checksum of " + path
//   "stopped" (the callback answered false)
// Tar links, devices and other special entries are skipped; a zip entry with a Unix link mode is a
// plain file whose data is the link text.

#include <string>

#include "update/archive_entry.h"

namespace halvrost {

UnpackResult read_tar(ByteSpan archive, const EntryCallback& callback);
UnpackResult read_zip(ByteSpan archive, const EntryCallback& callback);

// A gzip-compressed tar (gunzipped with the cap archive_limit::gunzip_output) or, when
// is_gzip_tar is false, a zip.
UnpackResult unpack_package(ByteSpan package, bool is_gzip_tar, const EntryCallback& callback);

// The value of the "path" record of a pax extended header's records, empty when there is none or the
// records are damaged before it.
std::string pax_path(ByteSpan records);

}  // namespace halvrost
