/*
 * Walks a tar archive held in memory one 512-byte header at a time and passes each regular file or
 * folder to the callback as an ArchiveEntry. Each header needs a matching checksum and a size that
 * fits both the remaining archive and archive_limit::tar_entry_size. The entry's data follows the
 * header, padded to whole blocks. GNU long-name entries and pax headers are not reported
 * themselves: the path they carry is held in long_name and replaces the header path of the next
 * file or folder entry. Reading ends at the first all-zero header, and an archive that runs out
 * before one fails.
 */
#include <algorithm>
#include <optional>
#include <string_view>

#include "update/package_readers.h"

namespace halvrost {

namespace {

namespace tar {
// Headers and data padding both come in units of this size; the offsets below are byte positions
// within a header.
constexpr std::uint64_t block = 512;
constexpr std::size_t name_offset = 0, name_size = 100;
constexpr std::size_t mode_offset = 100, mode_size = 8;
constexpr std::size_t size_offset = 124, size_size = 12;
constexpr std::size_t checksum_offset = 148, checksum_size = 8;
constexpr std::size_t type_offset = 156;
constexpr std::size_t magic_offset = 257;
constexpr std::string_view magic = "ustar";
constexpr std::size_t prefix_offset = 345, prefix_size = 155;
// Any of the owner, group or other execute bits marks an entry executable.
constexpr std::uint32_t execute_bits = 0111;
namespace type {
constexpr char file = '0', old_file = '\0', folder = '5', long_name = 'L', pax = 'x';
}
}  // namespace tar

bool is_blank_or_nul(std::uint8_t byte) { return byte == ' ' || byte == 0; }

// An octal field: leading blanks, octal digits, then only NUL bytes or blanks; no digits give 0.
// No value for anything else (the base-256 form among it).
std::optional<std::uint64_t> octal_field(ByteSpan header, std::size_t offset, std::size_t size) {
    const ByteSpan field = header.subspan(offset, size);
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    std::uint64_t value = 0;
    // Example: the field "0000644\0" gives 420, "  12 \0\0\0" gives 10, and a field of only NUL
    // bytes gives 0.
    for (; i < field.size() && field[i] >= '0' && field[i] <= '7'; ++i) value = value * 8 + (field[i] - '0');
    if (!std::all_of(field.begin() + static_cast<std::ptrdiff_t>(i), field.end(), is_blank_or_nul)) return std::nullopt;
    return value;
}

// The unsigned sum of the header with the checksum field counted as blanks.
std::uint64_t header_sum(ByteSpan header) {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < tar::block; ++i) {
        const bool in_checksum = i >= tar::checksum_offset && i < tar::checksum_offset + tar::checksum_size;
        sum += in_checksum ? ' ' : header[i];
    }
    return sum;
}

std::string text_field(ByteSpan bytes) {
    // Stops at the first NUL, or takes the whole span when the field has none.
    const auto end = std::find(bytes.begin(), bytes.end(), 0);
    return std::string(bytes.begin(), end);
}

std::string entry_path(ByteSpan header) {
    std::string name = text_field(header.subspan(tar::name_offset, tar::name_size));
    const ByteSpan magic = header.subspan(tar::magic_offset, tar::magic.size());
    // Without the "ustar" magic at offset 257, the name field alone is the path.
    if (!std::equal(magic.begin(), magic.end(), tar::magic.begin())) return name;
    const std::string prefix = text_field(header.subspan(tar::prefix_offset, tar::prefix_size));
    // Example: prefix "pkg/lib" and name "a.txt" give "pkg/lib/a.txt".
    return prefix.empty() ? name : prefix + "/" + name;
}

bool is_zero_block(ByteSpan header) {
    return std::all_of(header.begin(), header.end(), [](std::uint8_t byte) { return byte == 0; });
}

}  // namespace

UnpackResult read_tar(ByteSpan archive, const EntryCallback& callback) {
    std::optional<std::string> long_name;  // from a GNU "L" entry or a pax path, for the next entry
    std::uint32_t entries = 0;
    for (std::uint64_t offset = 0;;) {
        // offset never passes archive.size() because of the check at the end of each step, so this
        // subtraction cannot wrap.
        if (archive.size() - offset < tar::block) return unpack_failed("tar: no end marker");
        const ByteSpan header = archive.subspan(offset, tar::block);
        // One all-zero header ends the archive, and nothing after it is read.
        if (is_zero_block(header)) return unpack_ok();

        const auto checksum = octal_field(header, tar::checksum_offset, tar::checksum_size);
        if (!checksum || *checksum != header_sum(header)) return unpack_failed("tar: bad header checksum");
        const auto size = octal_field(header, tar::size_offset, tar::size_size);
        // The size is compared with the bytes left after the header, written as a subtraction so
        // that a huge value cannot overflow an addition.
        if (!size || *size > archive_limit::tar_entry_size || *size > archive.size() - offset - tar::block)
            return unpack_failed("tar: bad size");
        // A mode that cannot be read does not fail the entry; it only leaves the entry not
        // executable.
        const auto mode = octal_field(header, tar::mode_offset, tar::mode_size);
        const ByteSpan data = archive.subspan(offset + tar::block, *size);

        switch (static_cast<char>(header[tar::type_offset])) {
        case tar::type::long_name:
            long_name = text_field(data);
            break;
        case tar::type::pax:
            // A pax header without a usable path leaves any earlier long name in place.
            if (std::string path = pax_path(data); !path.empty()) long_name = std::move(path);
            break;
        case tar::type::file:
        case tar::type::old_file:
        case tar::type::folder: {
            // Only file and folder entries count toward archive_limit::entries.
            if (++entries > archive_limit::entries) return unpack_failed("tar: too many entries");
            ArchiveEntry entry;
            // A pending long name is used once and then cleared, so it never reaches a second
            // entry.
            entry.path = long_name ? std::move(*long_name) : entry_path(header);
            long_name.reset();
            // A name ending in "/" counts as a folder even when the header gives a file type.
            entry.is_directory = header[tar::type_offset] == tar::type::folder || entry.path.ends_with('/');
            entry.executable = mode && (*mode & tar::execute_bits) != 0;
            // Folders get no data, even when their header declares a size.
            if (!entry.is_directory) entry.data.assign(data.begin(), data.end());
            if (!callback(entry)) return unpack_failed("stopped");
            break;
        }
        default:
            // Any other type, such as a link, is skipped and drops a pending long name.
            long_name.reset();
            break;
        }
        // Skips the header plus the data rounded up to whole blocks: size 0 advances 512, size 1
        // or 512 advances 1024, and size 513 advances 1536.
        offset += tar::block + (*size + tar::block - 1) / tar::block * tar::block;
        if (offset > archive.size()) return unpack_failed("tar: no end marker");
    }
}

std::string pax_path(ByteSpan records) {
    constexpr std::string_view path_key = "path=";
    // Each record reads "<length> <key>=<value>" and ends in a newline; length counts the whole
    // record, including its own digits and its final byte.
    for (std::size_t start = 0; start < records.size();) {
        std::size_t i = start;
        std::uint64_t length = 0;
        // Stops accumulating once the length exceeds the span, so a long run of digits cannot
        // overflow.
        for (; i < records.size() && records[i] >= '0' && records[i] <= '9' && length <= records.size(); ++i)
            length = length * 10 + (records[i] - '0');
        const std::size_t digits = i - start;
        // Any broken record ends the search with no path, even if a later record holds one.
        if (i == records.size() || records[i] != ' ' || length == 0 || length > records.size() - start ||
            length < digits + 2)
            return {};
        // The text runs from just after the blank up to, but not including, the record's last
        // byte. Example: "16 path=ab/cdef\n" has i = 2, so the text starts at 3 and holds 12
        // bytes, "path=ab/cdef", which gives "ab/cdef".
        const std::string_view text(reinterpret_cast<const char*>(records.data()) + i + 1,
                                    start + length - 1 - (i + 1));
        if (text.starts_with(path_key)) return std::string(text.substr(path_key.size()));
        start += length;
    }
    return {};
}

}  // namespace halvrost
