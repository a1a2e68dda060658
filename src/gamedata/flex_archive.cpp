/*
 * Parses and builds Flex archives. The layout checks live in flex_layout, so FlexArchive and
 * readers of only the header and table fail with the same texts. FlexArchive keeps the whole file
 * and hands out spans into it. FlexWriter gathers entry bytes in one buffer, and image() lays out
 * the header, the table and that buffer.
 */
#include "gamedata/flex_archive.h"

#include <limits>
#include <stdexcept>

#include "gamedata/file_io.h"
#include "gamedata/flex_layout.h"

namespace halvrost {

namespace {

using flex_layout::header_size;
constexpr std::uint64_t title_bytes = 82;
constexpr std::uint64_t count_offset = 84;
constexpr std::uint8_t title_padding = 0x1A;

}  // namespace

std::string flex_layout::label(std::string_view name) {
    return name.empty() ? std::string("Flex archive") : std::string(name);
}

std::uint64_t flex_layout::entry_count(ByteSpan head, std::uint64_t file_size, const std::string& label) {
    if (file_size < header_size || head.size() < header_size)
        throw std::runtime_error(label + ": too small for a Flex archive");
    // The count is a u32, so the table's end, header_size + 8 × count, fits in 64 bits without
    // wrapping; a count of 10 needs a file of at least 128 + 80 = 208 bytes.
    const std::uint64_t count = read_u32(head, count_offset);
    if (file_size < header_size + entry_record_size * count)
        throw std::runtime_error(label + ": index exceeds file size");
    return count;
}

std::vector<FlexArchive::Entry> flex_layout::entries(ByteSpan head, std::uint64_t count, std::uint64_t file_size,
                                                     const std::string& label) {
    std::vector<FlexArchive::Entry> entries;
    entries.reserve(count);
    for (std::uint64_t j = 0; j < count; ++j) {
        const std::uint64_t record = header_size + entry_record_size * j;
        FlexArchive::Entry entry{read_u32(head, record), read_u32(head, record + 4)};
        // An offset of 0 marks an absent entry and is not bounds-checked; the sum is taken in 64
        // bits so that offset + size cannot wrap past the check.
        if (entry.offset != 0 && std::uint64_t{entry.offset} + entry.size > file_size)
            throw std::runtime_error(label + ": entry " + std::to_string(j) + " out of bounds");
        entries.push_back(entry);
    }
    return entries;
}

FlexArchive::FlexArchive(Bytes bytes, std::string_view name) : bytes_(std::move(bytes)) {
    const std::string label = flex_layout::label(name);
    const std::uint64_t count = flex_layout::entry_count(bytes_, bytes_.size(), label);
    // Padding bytes are dropped without ending the title; the loop stays inside the 128 bytes that
    // entry_count has already checked.
    for (std::uint64_t i = 0; i < title_bytes && bytes_[i] != 0; ++i)
        if (bytes_[i] != title_padding) title_ += static_cast<char>(bytes_[i]);
    entries_ = flex_layout::entries(bytes_, count, bytes_.size(), label);
}

ByteSpan FlexArchive::entry(std::uint64_t n) const {
    if (n >= entries_.size() || entries_[n].offset == 0) return {};
    return ByteSpan(bytes_.data() + entries_[n].offset, entries_[n].size);
}

FlexWriter::FlexWriter(std::size_t count) : entries_(count) {}

void FlexWriter::set_entry(std::uint64_t n, ByteSpan bytes) {
    if (n >= entries_.size()) throw std::out_of_range("Flex entry " + std::to_string(n) + " out of range");
    // Offsets and sizes are stored in 32 bits; refuse rather than wrap into a corrupt archive.
    constexpr std::uint64_t limit = std::numeric_limits<std::uint32_t>::max();
    // The entry goes after the table and all data appended so far: with 3 entries and 10 bytes
    // already written, it starts at 128 + 24 + 10 = 162. Its end may reach exactly 2^32, since
    // only the offset and the size must each fit in 32 bits. Every check comes before entries_ or
    // data_ change.
    const std::uint64_t offset = header_size + 8 * std::uint64_t{entries_.size()} + data_.size();
    if (offset > limit || bytes.size() > limit || offset + bytes.size() > limit + 1)
        throw std::length_error("Flex archive larger than 4 GiB");
    entries_[n] = {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(bytes.size())};
    append_bytes(data_, bytes);
}

Bytes FlexWriter::image() const {
    Bytes image(header_size + 8 * entries_.size(), 0);
    // The title bytes are all padding, so a written archive reads back with an empty title.
    for (std::uint64_t i = 0; i < title_bytes; ++i) image[i] = title_padding;
    put_u32(image, count_offset, static_cast<std::uint32_t>(entries_.size()));
    put_u32(image, 88, 1);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        put_u32(image, header_size + 8 * i, entries_[i].offset);
        put_u32(image, header_size + 8 * i + 4, entries_[i].size);
    }
    append_bytes(image, data_);
    return image;
}

}  // namespace halvrost
