#pragma once
// One map item as the level generator and the editor hold it: the fields of its 16-byte record in
// STATIC/FIXED.DAT (map_items.h) plus a process-unique id and the items it contains. Trees read
// from outside bytes can nest 65,535 levels deep, so copying and destroying work without recursion.

#include <cstdint>
#include <vector>

namespace halvrost::editor::gen {

// The record's fields; every one 0 in a new item.
struct MapItemFields {
    std::int32_t id = 0;  // from next_item_id when read or made; never stored on disk
    std::int32_t x = 0;   // world x; for a contained item, its nesting depth
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::uint16_t shape = 0;
    std::uint8_t frame = 0;
    std::uint16_t flags = 0;    // map_item_flag
    std::uint16_t quality = 0;  // its low byte is the link number of eggs and linked devices
    std::uint8_t npc = 0;       // also bits 0-7 of a packed shape
    std::uint8_t map = 0;       // its top three bits may hold bits 8-10 of a packed shape
    std::uint16_t next = 0;     // carried through unchanged
};

namespace map_item_flag {
inline constexpr std::uint16_t contained = 0x0008;  // nested under an earlier record by its depth in x
}

struct MapItem : MapItemFields {
    std::vector<MapItem> contents;  // file order

    MapItem() = default;
    MapItem(const MapItem& other);  // deep: the whole contents tree, ids included
    MapItem(MapItem&& other) noexcept = default;
    MapItem& operator=(const MapItem& other);
    MapItem& operator=(MapItem&& other) noexcept = default;
    ~MapItem();

    // An 11-bit shape number kept in `npc` (bits 0-7) and the top three bits of `map` (bits 8-10);
    // the low five bits of `map` keep their own meaning. Bits above 10 are dropped.
    void set_packed_shape(std::uint16_t shape);
    std::uint16_t packed_shape() const;
};

// The link number of an egg or a linked device: the low byte of its quality.
inline std::uint8_t item_link(const MapItemFields& item) { return static_cast<std::uint8_t>(item.quality & 0xFF); }

// Deep copies of a list of trees, built without recursion.
std::vector<MapItem> copy_map_items(const std::vector<MapItem>& items);

// Destroys the trees without recursion, leaving the list empty.
void release_map_items(std::vector<MapItem>& items) noexcept;

}  // namespace halvrost::editor::gen
