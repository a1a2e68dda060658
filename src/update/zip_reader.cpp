/*
 * Reads a zip archive held in memory through its central directory. find_end_record locates the
 * end record near the end of the file, and run() checks its count, size and offset. run() then
 * walks the directory records one after another, building a CentralEntry for each with
 * read_central_entry. For files, read_file_data follows the local header to the data, inflates or
 * copies it, and checks its size and CRC-32. Each entry, folders included, then goes to the
 * callback in directory order. total_size_ caps the declared sizes of all files together, and a
 * false from the callback stops the walk.
 */
#include <algorithm>

#include "update/checksums.h"
#include "update/inflate.h"
#include "update/package_readers.h"

namespace halvrost {

namespace {

namespace zip {
constexpr std::uint32_t end_signature = 0x06054B50;
constexpr std::uint64_t end_size = 22;
constexpr std::uint64_t longest_comment = 65535;
constexpr std::uint64_t end_count = 10, end_directory_size = 12, end_directory_offset = 16;

constexpr std::uint32_t central_signature = 0x02014B50;
constexpr std::uint64_t central_size = 46;
// Offsets within a central record, whose fixed part of central_size bytes is followed by the name,
// the extra field and the comment.
constexpr std::uint64_t central_host = 5, central_flags = 8, central_method = 10, central_crc = 16;
constexpr std::uint64_t central_compressed = 20, central_uncompressed = 24;
constexpr std::uint64_t central_name_length = 28, central_extra_length = 30, central_comment_length = 32;
constexpr std::uint64_t central_attributes = 38, central_local_offset = 42;

constexpr std::uint32_t local_signature = 0x04034B50;
constexpr std::uint64_t local_size = 30;
// The local header's fixed part of local_size bytes is followed by its own name and extra field.
constexpr std::uint64_t local_name_length = 26, local_extra_length = 28;

constexpr std::uint16_t zip64_count = 0xFFFF;
constexpr std::uint32_t zip64_value = 0xFFFFFFFF;
constexpr std::uint16_t flag_encrypted = 0x0001;
constexpr std::uint16_t method_stored = 0, method_deflated = 8;
constexpr std::uint8_t host_unix = 3;
constexpr std::uint32_t unix_execute_bits = 0111;
}  // namespace zip

// The end record's offset, searched from the last place it can start back over the longest comment.
std::optional<std::uint64_t> find_end_record(ByteSpan archive) {
    // run() has checked that the archive holds at least end_size bytes, so this cannot wrap.
    // Example: a 100-byte archive gives last 78 and lowest 0.
    const std::uint64_t last = archive.size() - zip::end_size;
    // Only the comment can follow the end record, so the record cannot start further back than
    // longest_comment bytes.
    const std::uint64_t lowest = last > zip::longest_comment ? last - zip::longest_comment : 0;
    // Counts down from last to lowest inclusive; testing before the decrement stops after lowest
    // without wrapping below 0. The signature nearest the end wins.
    for (std::uint64_t offset = last + 1; offset-- > lowest;)
        if (read_u32(archive, offset) == zip::end_signature) return offset;
    return std::nullopt;
}

// One directory record: the entry to report, plus the raw fields that read_file_data needs to find
// and check its data.
struct CentralEntry {
    ArchiveEntry entry;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint32_t compressed_size = 0;
    std::uint32_t uncompressed_size = 0;
    std::uint32_t local_offset = 0;
};

CentralEntry read_central_entry(ByteSpan record) {
    CentralEntry central;
    const std::uint16_t name_length = read_u16(record, zip::central_name_length);
    const ByteSpan name = record.subspan(zip::central_size, name_length);
    central.entry.path.assign(name.begin(), name.end());
    central.entry.is_directory = central.entry.path.ends_with('/');
    // The upper 16 bits of the external attributes are read as a Unix mode, and they count only
    // when the host byte says Unix.
    const std::uint32_t unix_mode = read_u32(record, zip::central_attributes) >> 16;
    central.entry.executable = record[zip::central_host] == zip::host_unix && (unix_mode & zip::unix_execute_bits) != 0;
    central.flags = read_u16(record, zip::central_flags);
    central.method = read_u16(record, zip::central_method);
    central.crc = read_u32(record, zip::central_crc);
    central.compressed_size = read_u32(record, zip::central_compressed);
    central.uncompressed_size = read_u32(record, zip::central_uncompressed);
    central.local_offset = read_u32(record, zip::central_local_offset);
    return central;
}

class ZipReader {
public:
    // Keeps the archive view and a reference to the callback, so both must outlive the reader.
    ZipReader(ByteSpan archive, const EntryCallback& callback) : archive_(archive), callback_(callback) {}

    UnpackResult run() {
        if (archive_.size() < zip::end_size) return unpack_failed("zip: too short");
        const auto end = find_end_record(archive_);
        if (!end) return unpack_failed("zip: no end of central directory");
        const std::uint16_t count = read_u16(archive_, *end + zip::end_count);
        const std::uint32_t directory_size = read_u32(archive_, *end + zip::end_directory_size);
        const std::uint32_t directory_offset = read_u32(archive_, *end + zip::end_directory_offset);
        // All-ones values in these fields mark zip64 records.
        if (count == zip::zip64_count || directory_size == zip::zip64_value || directory_offset == zip::zip64_value)
            return unpack_failed("zip: zip64 is not supported");
        if (count > archive_limit::entries) return unpack_failed("zip: too many entries");
        // The subtraction after the first check keeps offset plus size from overflowing.
        if (directory_offset > archive_.size() || directory_size > archive_.size() - directory_offset)
            return unpack_failed("zip: bad central directory");

        const ByteSpan directory = archive_.subspan(directory_offset, directory_size);
        std::uint64_t position = 0;
        // Records are read back to back from the start of the directory. A record that does not
        // fit or lacks its signature fails the whole archive.
        for (std::uint16_t i = 0; i < count; ++i) {
            const auto record_size = central_record_size(directory, position);
            if (!record_size) return unpack_failed("zip: bad central entry");
            CentralEntry central = read_central_entry(directory.subspan(position, *record_size));
            position += *record_size;
            // Files are fully read and checked before the callback sees them; folders get no data.
            if (!central.entry.is_directory)
                if (UnpackResult failed = read_file_data(central); !failed.ok) return failed;
            if (!callback_(central.entry)) return unpack_failed("stopped");
        }
        return unpack_ok();
    }

private:
    // The whole size of the directory record at position, or no value when it is damaged.
    static std::optional<std::uint64_t> central_record_size(ByteSpan directory, std::uint64_t position) {
        // position never passes directory.size(), since each step adds only a size already checked
        // to fit, so the subtraction cannot wrap.
        if (directory.size() - position < zip::central_size || read_u32(directory, position) != zip::central_signature)
            return std::nullopt;
        // Example: a 10-byte name with no extra field or comment gives 56.
        const std::uint64_t size = zip::central_size + read_u16(directory, position + zip::central_name_length) +
                                   read_u16(directory, position + zip::central_extra_length) +
                                   read_u16(directory, position + zip::central_comment_length);
        if (size > directory.size() - position) return std::nullopt;
        return size;
    }

    UnpackResult read_file_data(CentralEntry& central) {
        const std::string& path = central.entry.path;
        if ((central.flags & zip::flag_encrypted) != 0) return unpack_failed("zip: encrypted entry");
        if (central.method != zip::method_stored && central.method != zip::method_deflated)
            return unpack_failed("zip: unsupported method");
        // Declared sizes are summed before any data is inflated, so an oversized archive fails
        // early.
        total_size_ += central.uncompressed_size;
        if (total_size_ > archive_limit::zip_total_size) return unpack_failed("zip: too big");

        const std::uint64_t local = central.local_offset;
        if (local > archive_.size() || archive_.size() - local < zip::local_size ||
            read_u32(archive_, local) != zip::local_signature)
            return unpack_failed("zip: bad local header");
        // The data starts after the local header's own name and extra field, whose lengths can
        // differ from the directory's; the sizes still come from the directory record.
        const std::uint64_t start = local + zip::local_size + read_u16(archive_, local + zip::local_name_length) +
                                    read_u16(archive_, local + zip::local_extra_length);
        if (start > archive_.size() || central.compressed_size > archive_.size() - start)
            return unpack_failed("zip: entry out of the file");
        const ByteSpan stored = archive_.subspan(start, central.compressed_size);

        if (central.method == zip::method_deflated) {
            // The declared size is the limit for inflate, and the output must match it exactly.
            auto inflated = inflate(stored, central.uncompressed_size);
            if (!inflated || inflated->output.size() != central.uncompressed_size)
                return unpack_failed("zip: cannot inflate " + path);
            central.entry.data = std::move(inflated->output);
        } else {
            // Stored data is copied as it is, so both sizes must agree.
            if (central.compressed_size != central.uncompressed_size) return unpack_failed("zip: bad stored size");
            central.entry.data.assign(stored.begin(), stored.end());
        }
        if (crc32(central.entry.data) != central.crc) return unpack_failed("zip: bad checksum of " + path);
        return unpack_ok();
    }

    ByteSpan archive_;
    const EntryCallback& callback_;
    // Running sum of the declared uncompressed sizes of the files read so far.
    std::uint64_t total_size_ = 0;
};

}  // namespace

// A temporary reader runs once per call, so total_size_ starts at zero each time.
UnpackResult read_zip(ByteSpan archive, const EntryCallback& callback) { return ZipReader(archive, callback).run(); }

}  // namespace halvrost
