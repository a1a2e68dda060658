#pragma once
// Tar archives for the package readers: ustar headers with the prefix field, GNU "L" long names,
// pax "x" headers, and knobs for damage the reader must catch.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost::sample {

struct TarEntry {
    std::string name{};    // the name field, at most 100 bytes
    std::string prefix{};  // the ustar prefix field, at most 155 bytes
    char type = '0';
    std::uint32_t mode = 0644;
    Bytes data{};
    bool base256_size = false;               // the size field in base-256 form (first byte 0x80)
    bool blank_padded = false;               // numbers as leading blanks, octal digits and a blank, not zero-padded
    std::optional<std::string> size_text{};  // the size field's bytes as given (at most 12)
    bool signed_checksum = false;            // the checksum summed over signed bytes
    bool ustar = true;                       // the "ustar" magic at offset 257
};

TarEntry tar_file(std::string name, std::string_view contents, std::uint32_t mode = 0644);
TarEntry tar_folder(std::string name);
TarEntry tar_long_name(const std::string& path);  // a GNU "L" entry naming the next one
// A pax "x" header of key=value records, each "<length> key=value\n".
TarEntry tar_pax_header(const std::vector<std::pair<std::string, std::string>>& records);
std::string pax_record(const std::string& key, const std::string& value);

// The header block and the data padded to whole blocks.
Bytes tar_member(const TarEntry& entry);
// The members followed by end_blocks zero blocks.
Bytes tar_archive(const std::vector<TarEntry>& entries, int end_blocks = 2);

}  // namespace halvrost::sample
