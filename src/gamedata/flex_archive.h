#pragma once
// Flex archives: a 128-byte header with the entry count, a table of (u32 offset, u32 size) pairs,
// then the entries' bytes. The game's data archives, saved games and mod maps all use it.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost {

class FlexArchive {
public:
    struct Entry {
        std::uint32_t offset = 0;  // 0 means absent, whatever the size says
        std::uint32_t size = 0;
    };

    // Takes over the bytes and parses them; `name` is used in error messages only
    // ("Flex archive" when empty). Fails (std::runtime_error) with name + ": too small for a Flex
    // archive", ": index exceeds file size" or ": entry N out of bounds".
    FlexArchive(Bytes bytes, std::string_view name);

    // The bytes of entry n: absent (null, length 0) when n is out of range or the entry's offset
    // is 0; a present entry of size 0 is a non-null span of length 0.
    ByteSpan entry(std::uint64_t n) const;
    std::size_t count() const { return entries_.size(); }
    const std::vector<Entry>& entries() const { return entries_; }
    const std::string& title() const { return title_; }
    const Bytes& bytes() const { return bytes_; }
    // Gives the bytes back, for a caller that keeps one buffer across many archives.
    Bytes release() && { return std::move(bytes_); }

private:
    Bytes bytes_;
    std::vector<Entry> entries_;
    std::string title_;
};

class FlexWriter {
public:
    explicit FlexWriter(std::size_t count);

    // Appends the bytes as entry n; setting an entry again points it at the new copy. Fails with
    // "Flex entry N out of range", or when the archive would pass 4 GiB; the writer is then unchanged.
    void set_entry(std::uint64_t n, ByteSpan bytes);
    std::size_t count() const { return entries_.size(); }

    Bytes image() const;

private:
    std::vector<FlexArchive::Entry> entries_;
    Bytes data_;
};

}  // namespace halvrost
