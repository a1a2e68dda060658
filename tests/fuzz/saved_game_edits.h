#pragma once
// Fuzz input as edits of one saved game built once, so that even the shortest input changes a real
// saved game and no input has to carry the quarter megabyte a loadable file needs. An input either
// is a whole Flex archive (first byte 0xFF, the rest the archive) or a list of 4-byte edits, each
// [kind] [index] [u16 value]:
//   kind % 16 = 0 ... 11: item column kind % 16, slot index (NPC ids) or, with kind bit 7, 256 + index
//                         (items); the value (its low byte for byte columns) is written there;
//   12: the globals word ((kind >> 4) & 7) * 256 + index, which covers the map, the fast area and
//       the heads of cells 0 to 2042;
//   13: the globals word of the free lists, held stack and markers, index % 8;
//   14: with kind >> 4 = 0, cuts an entry: index % 4 = 0 entry 1 to value bytes, 1 entry 20 to
//       value % 22 bytes, 2 entry 10 by one byte, 3 entry 0 by one byte; with kind >> 4 = k > 0,
//       sets the byte at offset value of entry byte_entries[(k - 1) % 13] to index;
//   15: the item table byte at (index * 65536 + value) % its size set to kind >> 4.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "flex_index.h"
#include "gamedata/bytes.h"
#include "world/internal/saved_game_layout.h"

namespace halvrost::fuzz {

inline constexpr std::uint8_t raw_archive = 0xFF;

// Whether the input is a whole archive rather than edits.
inline bool is_raw_archive(const std::uint8_t* data, std::size_t size) { return size > 0 && data[0] == raw_archive; }

// A saved game's image, edited in place for one input and put back afterwards: a fresh copy of its
// quarter megabyte for each input (new pages under AddressSanitizer) costs more than the load.
class EditedImage {
public:
    // The image with its free item chain cut after its first ids. The load keeps a removed copy of
    // each free id the chain names; past the first ones those copies are all alike and only make
    // each run slower (the load finds the empty slots past the cut itself).
    explicit EditedImage(Bytes image) : bytes_(std::move(image)) {
        constexpr std::size_t kept_free_ids = 16;
        const FlexWindow items = flex_entry(bytes_, saved_game::items_entry);
        const FlexWindow globals = flex_entry(bytes_, saved_game::globals_entry);
        std::uint16_t id = read_u16(bytes_, globals.offset + saved_game::globals::free_item_head);
        const auto next_at = [&](std::uint16_t of) { return items.offset + saved_game::column::next + 2 * std::size_t{of}; };
        for (std::size_t n = 1; n < kept_free_ids && id != 0; ++n) id = read_u16(bytes_, next_at(id));
        if (id != 0) put_u16(bytes_, next_at(id), 0);
    }

    // Applies the input's edits; a trailing part shorter than an edit is ignored.
    void apply(const std::uint8_t* data, std::size_t size) {
        ByteReader reader(ByteSpan(data, size));
        while (reader.remaining() >= edit_size) {
            const std::uint8_t kind = reader.u8();
            const std::uint8_t index = reader.u8();
            apply_edit(kind, index, reader.u16());
        }
    }

    Bytes& bytes() { return bytes_; }
    // Undoes the edits, last first.
    void undo() {
        for (auto kept = kept_.rbegin(); kept != kept_.rend(); ++kept) bytes_[kept->first] = kept->second;
        kept_.clear();
    }

private:
    struct Column {
        std::size_t offset, width;
    };
    static constexpr std::array<Column, 12> columns{{{saved_game::column::x, 2},
                                                     {saved_game::column::y, 2},
                                                     {saved_game::column::z, 1},
                                                     {saved_game::column::shape, 2},
                                                     {saved_game::column::frame, 1},
                                                     {saved_game::column::flags, 2},
                                                     {saved_game::column::quality, 2},
                                                     {saved_game::column::npc, 1},
                                                     {saved_game::column::map, 1},
                                                     {saved_game::column::next, 2},
                                                     {saved_game::column::extra, 2},
                                                     {saved_game::column::hit_points, 1}}};
    static constexpr std::size_t edit_size = 4;
    // Every entry a saved game holds, for the byte edits of kind 14.
    static constexpr std::array<std::size_t, 13> byte_entries{10, 20, 50, 51, 52, 60, 70, 71, 90, 91, 9, 1, 0};

    // Remembers the bytes [at, at + width) before they change.
    void keep(std::size_t at, std::size_t width) {
        for (std::size_t i = at; i < at + width; ++i) kept_.emplace_back(i, bytes_[i]);
    }

    // Writes into entry n when the bytes lie inside it.
    void put(std::size_t n, std::size_t at, std::size_t width, std::uint16_t value) {
        const FlexWindow entry = flex_entry(bytes_, n);
        if (at + width > entry.size) return;
        keep(entry.offset + at, width);
        if (width == 1)
            bytes_[entry.offset + at] = static_cast<std::uint8_t>(value);
        else
            put_u16(bytes_, entry.offset + at, value);
    }

    // Cuts entry n to at most `size` bytes.
    void cut(std::size_t n, std::size_t size) {
        FlexWindow entry = flex_entry(bytes_, n);
        entry.size = static_cast<std::uint32_t>(std::min<std::size_t>(entry.size, size));
        keep(flex_index_start + flex_index_entry * n, flex_index_entry);
        set_flex_entry(bytes_, n, entry);
    }

    // Shortens entry n by one byte.
    void shorten(std::size_t n) {
        const std::size_t size = flex_entry(bytes_, n).size;
        cut(n, size == 0 ? 0 : size - 1);
    }

    void apply_edit(std::uint8_t kind, std::uint8_t index, std::uint16_t value) {
        const unsigned target = kind % 16;
        const std::size_t items_size = flex_entry(bytes_, saved_game::items_entry).size;
        if (target < columns.size()) {
            const std::size_t slot = (kind & 0x80 ? 256 : 0) + index;
            put(saved_game::items_entry, columns[target].offset + columns[target].width * slot,
                columns[target].width, value);
        } else if (target == 12) {
            put(saved_game::globals_entry, 2 * (((kind >> 4) & 7) * 256 + index), 2, value);
        } else if (target == 13) {
            put(saved_game::globals_entry, saved_game::globals::free_item_count + 2 * (index % 8), 2, value);
        } else if (target == 14 && kind >> 4 != 0) {
            put(byte_entries[((kind >> 4) - 1) % byte_entries.size()], value, 1, index);
        } else if (target == 14) {
            switch (index % 4) {
            case 0: cut(saved_game::globals_entry, value); break;
            case 1: cut(saved_game::state_block_entry, value % (saved_game::state::size + 1)); break;
            case 2: shorten(saved_game::npc_records_entry); break;
            default: shorten(saved_game::items_entry); break;
            }
        } else if (items_size != 0) {
            put(saved_game::items_entry, (std::size_t{index} * 65536 + value) % items_size, 1, kind >> 4);
        }
    }

    Bytes bytes_;
    std::vector<std::pair<std::size_t, std::uint8_t>> kept_;  // offset and byte before the edit
};

}  // namespace halvrost::fuzz
