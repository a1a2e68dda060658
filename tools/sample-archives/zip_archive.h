#pragma once
// Zip archives for the package readers: stored and deflated entries, folders, Unix and DOS hosts,
// long comments, trailing bytes, and knobs for the damage the reader must catch.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost::sample {

struct ZipEntry {
    std::string path{};  // a folder's ends with "/"
    Bytes data{};
    std::uint16_t method = 0;           // 8 deflates with zlib; any other value is written over the bytes as they are
    std::uint8_t host_system = 3;       // 3 Unix, 0 DOS
    std::uint32_t unix_mode = 0100644;  // the high 16 bits of the attributes, whatever the host
    bool encrypted = false;
    // Written in the central directory in place of the true values.
    std::optional<std::uint32_t> crc{}, compressed_size{}, uncompressed_size{};
};

struct ZipLayout {
    std::size_t comment_size = 0;    // bytes of the archive comment (at most 65535)
    std::size_t trailing_bytes = 0;  // bytes after the comment
    // Written in the end record in place of the true values (0xFFFF / 0xFFFFFFFF are the zip64 markers).
    std::optional<std::uint16_t> count{};
    std::optional<std::uint32_t> directory_size{}, directory_offset{};
};

ZipEntry zip_file(std::string path, std::string_view contents, std::uint16_t method = 0);
ZipEntry zip_folder(std::string path);

Bytes zip_archive(const std::vector<ZipEntry>& entries, const ZipLayout& layout = {});

}  // namespace halvrost::sample
