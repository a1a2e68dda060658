/*
 * Builds tar members and archives for the reader tests. The helpers make TarEntry values for
 * files, folders, long names and pax headers; tar_member turns one entry into a 512-byte header
 * followed by its data padded to whole blocks; and tar_archive joins the members and appends zero
 * blocks. An entry's flags pick variants of the header fields: blank-padded or base-256 numbers, a
 * raw size text, a ustar magic and a signed checksum.
 */
#include "sample-archives/tar_archive.h"

#include <algorithm>
#include <cstdio>

namespace halvrost::sample {

namespace {

constexpr std::size_t block = 512;

void put_text(Bytes& header, std::size_t offset, std::size_t size, std::string_view text) {
    // Copies at most size bytes and writes no terminator; the header starts zeroed, so a shorter
    // text is followed by NUL bytes.
    std::copy_n(text.begin(), std::min(size, text.size()), header.begin() + static_cast<std::ptrdiff_t>(offset));
}

// An octal number of size - 1 digits and a NUL, or with blank_padded, leading blanks, the digits and
// a blank.
void put_octal(Bytes& header, std::size_t offset, std::size_t size, std::uint64_t value, bool blank_padded = false) {
    char digits[32];
    // Both forms fill size - 1 bytes and leave the field's last byte zero: mode 0755 in 8 bytes
    // becomes 0000755, or three blanks, 755 and a blank. Longer values keep their leading digits.
    std::snprintf(digits, sizeof digits, blank_padded ? "%*llo " : "%0*llo",
                  static_cast<int>(blank_padded ? size - 2 : size - 1), static_cast<unsigned long long>(value));
    put_text(header, offset, size - 1, digits);
}

}  // namespace

TarEntry tar_file(std::string name, std::string_view contents, std::uint32_t mode) {
    return {.name = std::move(name), .type = '0', .mode = mode, .data = Bytes(contents.begin(), contents.end())};
}

TarEntry tar_folder(std::string name) { return {.name = std::move(name), .type = '5', .mode = 0755}; }

TarEntry tar_long_name(const std::string& path) {
    Bytes data(path.begin(), path.end());
    data.push_back(0);
    // The path, NUL-terminated, becomes the data of a type 'L' member named ././@LongLink.
    return {.name = "././@LongLink", .type = 'L', .data = std::move(data)};
}

std::string pax_record(const std::string& key, const std::string& value) {
    const std::size_t text = 1 + key.size() + 1 + value.size() + 1;  // " key=value\n"
    // A record's length counts its own digits, so the loop searches for a fixed point: with 98
    // bytes of text, 99 needs 101, 100 needs 101, and 101 matches.
    std::size_t length = text + 1;
    while (std::to_string(length).size() + text != length) ++length;
    return std::to_string(length) + " " + key + "=" + value + "\n";
}

TarEntry tar_pax_header(const std::vector<std::pair<std::string, std::string>>& records) {
    std::string text;
    for (const auto& [key, value] : records) text += pax_record(key, value);
    return {.name = "PaxHeader", .type = 'x', .data = Bytes(text.begin(), text.end())};
}

Bytes tar_member(const TarEntry& entry) {
    Bytes header(block, 0);
    put_text(header, 0, 100, entry.name);
    put_octal(header, 100, 8, entry.mode, entry.blank_padded);
    put_octal(header, 108, 8, 0);
    put_octal(header, 116, 8, 0);
    if (entry.base256_size) {
        // For a base-256 size, 0x80 flags the field and the size goes big-endian into its last
        // eight bytes, 128..135.
        header[124] = 0x80;
        for (std::size_t i = 0; i < 8; ++i) header[135 - i] = static_cast<std::uint8_t>(entry.data.size() >> (8 * i));
    } else if (entry.size_text) {
        put_text(header, 124, 12, *entry.size_text);
    } else {
        put_octal(header, 124, 12, entry.data.size(), entry.blank_padded);
    }
    put_octal(header, 136, 12, 0);
    header[156] = static_cast<std::uint8_t>(entry.type);
    if (entry.ustar) {
        put_text(header, 257, 6, "ustar");
        put_text(header, 263, 2, "00");
    }
    put_text(header, 345, 155, entry.prefix);

    std::int64_t sum = 0;
    // The checksum is summed with its own field read as eight blanks; bytes 154 and 155 keep those
    // blanks after the six digits are written.
    std::fill_n(header.begin() + 148, 8, ' ');
    for (const std::uint8_t byte : header) sum += entry.signed_checksum ? static_cast<std::int8_t>(byte) : byte;
    put_octal(header, 148, 7, static_cast<std::uint64_t>(sum), entry.blank_padded);

    Bytes member = header;
    member.insert(member.end(), entry.data.begin(), entry.data.end());
    // The data is padded with zeros to whole 512-byte blocks; with no data the member is the
    // header alone.
    member.resize((member.size() + block - 1) / block * block, 0);
    return member;
}

Bytes tar_archive(const std::vector<TarEntry>& entries, int end_blocks) {
    Bytes archive;
    for (const TarEntry& entry : entries) append_bytes(archive, tar_member(entry));
    // end_blocks zero blocks close the archive.
    archive.resize(archive.size() + block * static_cast<std::size_t>(end_blocks), 0);
    return archive;
}

}  // namespace halvrost::sample
