/*
 * Builds zip archives in memory in two passes. The first pass writes each entry's local header and
 * its stored bytes, deflating them with zlib when the method is 8, and keeps the stored bytes, CRC
 * and local offset in a Written record. The second pass writes the central directory from those
 * records. There an entry's optional CRC and sizes replace the true ones, so the local and central
 * headers can be made to disagree. The end record then takes the ZipLayout's overrides, a comment
 * of 'c' bytes and any trailing 't' bytes.
 */
#include "sample-archives/zip_archive.h"

#include <zlib.h>

#include "sample-archives/deflate_streams.h"

namespace halvrost::sample {

namespace {

constexpr std::uint32_t local_signature = 0x04034B50, central_signature = 0x02014B50, end_signature = 0x06054B50;
constexpr std::uint16_t version = 20;
constexpr std::uint16_t method_deflated = 8;
constexpr std::uint32_t dos_directory_attribute = 0x10;

// What the central directory needs from the first pass, kept in entry order so that written[i]
// belongs to entries[i].
struct Written {
    Bytes stored;
    std::uint32_t crc = 0;
    std::uint32_t local_offset = 0;
};

// Passing 0 as the running value starts a fresh CRC-32 over the data.
std::uint32_t zlib_crc(ByteSpan data) {
    return static_cast<std::uint32_t>(::crc32(0, data.data(), static_cast<uInt>(data.size())));
}

void append_text(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

void append_local_header(Bytes& out, const ZipEntry& entry, const Written& written) {
    append_u32(out, local_signature);
    append_u16(out, version);
    // Bit 0 of the general purpose flags marks the entry as encrypted; the bytes themselves are
    // written unchanged.
    append_u16(out, entry.encrypted ? 1 : 0);
    append_u16(out, entry.method);
    append_u32(out, 0);  // time and date
    append_u32(out, written.crc);
    append_u32(out, static_cast<std::uint32_t>(written.stored.size()));
    append_u32(out, static_cast<std::uint32_t>(entry.data.size()));
    append_u16(out, static_cast<std::uint16_t>(entry.path.size()));
    append_u16(out, 4);  // an extra field the reader must step over
    append_text(out, entry.path);
    append_u32(out, 0xCAFE0000);
}

void append_central_header(Bytes& out, const ZipEntry& entry, const Written& written) {
    const bool folder = entry.path.ends_with('/');
    append_u32(out, central_signature);
    // The version made by is split: this low byte holds the version, and the next byte holds the
    // host system that says how the attributes are read.
    append_u8(out, version);
    append_u8(out, entry.host_system);
    append_u16(out, version);
    append_u16(out, entry.encrypted ? 1 : 0);
    append_u16(out, entry.method);
    append_u32(out, 0);
    append_u32(out, entry.crc.value_or(written.crc));
    append_u32(out, entry.compressed_size.value_or(static_cast<std::uint32_t>(written.stored.size())));
    append_u32(out, entry.uncompressed_size.value_or(static_cast<std::uint32_t>(entry.data.size())));
    append_u16(out, static_cast<std::uint16_t>(entry.path.size()));
    append_u16(out, 0);
    // The three comment bytes are the "abc" appended after the path.
    append_u16(out, 3);  // an entry comment the reader must step over
    append_u16(out, 0);
    append_u16(out, 0);
    // The mode bits are written whatever the host, so that a reader that ignores the host shows.
    const std::uint32_t attributes = entry.unix_mode << 16 | (folder ? dos_directory_attribute : 0);
    append_u32(out, attributes);
    append_u32(out, written.local_offset);
    append_text(out, entry.path);
    append_text(out, "abc");
}

}  // namespace

ZipEntry zip_file(std::string path, std::string_view contents, std::uint16_t method) {
    return {.path = std::move(path), .data = Bytes(contents.begin(), contents.end()), .method = method};
}

ZipEntry zip_folder(std::string path) { return {.path = std::move(path), .unix_mode = 040755}; }

Bytes zip_archive(const std::vector<ZipEntry>& entries, const ZipLayout& layout) {
    Bytes out;
    std::vector<Written> written;
    for (const ZipEntry& entry : entries) {
        // The CRC is always taken over the uncompressed data, while stored holds the bytes that go
        // into the file.
        Written w{.stored = entry.method == method_deflated ? zlib_deflate(entry.data) : entry.data,
                  .crc = zlib_crc(entry.data),
                  .local_offset = static_cast<std::uint32_t>(out.size())};
        append_local_header(out, entry, w);
        append_bytes(out, w.stored);
        written.push_back(std::move(w));
    }
    // Taken before any central header is written, this is where the directory starts; its size is
    // how much the output grows after this point.
    const auto directory_offset = static_cast<std::uint32_t>(out.size());
    for (std::size_t i = 0; i < entries.size(); ++i) append_central_header(out, entries[i], written[i]);
    const auto directory_size = static_cast<std::uint32_t>(out.size() - directory_offset);

    append_u32(out, end_signature);
    append_u16(out, 0);
    append_u16(out, 0);
    // The entries on this disk and the total entries come from one value, so an override changes
    // both.
    append_u16(out, layout.count.value_or(static_cast<std::uint16_t>(entries.size())));
    append_u16(out, layout.count.value_or(static_cast<std::uint16_t>(entries.size())));
    append_u32(out, layout.directory_size.value_or(directory_size));
    append_u32(out, layout.directory_offset.value_or(directory_offset));
    // The comment length is followed by comment_size filler bytes; the trailing bytes come after
    // them and no field counts them.
    append_u16(out, static_cast<std::uint16_t>(layout.comment_size));
    out.resize(out.size() + layout.comment_size, 'c');
    out.resize(out.size() + layout.trailing_bytes, 't');
    return out;
}

}  // namespace halvrost::sample
