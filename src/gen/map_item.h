#pragma once
// One map item as the level generator and the editor hold it: the fields of its 16-byte record in
// STATIC/FIXED.DAT (map_items.h) plus a process-unique id and the items it contains. Trees read
// from outside bytes can nest 65,535 levels deep, so copying and destroying work without recursion.

#include <cstdint>
#include <utility>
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

    bool operator==(const MapItemFields&) const = default;
};

namespace map_item_flag {
inline constexpr std::uint16_t contained = 0x0008;  // nested under an earlier record by its depth in x
}

// How the shipped maps set up a device linked to a target shape: its quality high byte and the
// low five bits of its map byte, with how often that pair was seen and how many pairs were seen.
struct LinkSetting {
    std::uint8_t argument = 0;
    std::uint8_t map_bits = 0;
    std::int32_t count = 0;
    std::int32_t total = 0;
};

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

    // The script class that drives the item: 0x900 + quality low for a trigger egg, else the shape.
    std::uint16_t usecode_class(std::uint8_t family) const;
    // Every item inside, at every depth: flagged contained, x = its nesting depth (depth + 1 for
    // the direct contents), as the map encoding stores contained records.
    void mark_contents(std::int32_t depth);
    bool shows_zone(std::uint8_t family) const;  // a trigger egg or a departure
    bool is_departure_egg(std::uint8_t family) const;
    bool is_arrival_egg(std::uint8_t family) const;
    // Half extents of a trigger area in world units: (npc high nibble x 32, npc low nibble x 32).
    std::pair<std::int32_t, std::int32_t> egg_zone() const;
    // Quality high = the setting's argument, map low five bits = its map bits; the link byte and the
    // packed-shape bits of map stay.
    void apply_link_setting(const LinkSetting& setting);
    // The (11-bit shape, frame) a marker stands for, kept in map and npc.
    std::pair<std::uint16_t, std::uint8_t> marker_target() const;
    void set_marker_target(std::uint16_t shape, std::uint8_t frame);
    // Each half width clamped to 0..15 and packed into npc.
    void set_trigger_area(std::int32_t half_x, std::int32_t half_y);
};

// The link number of an egg or a linked device: the low byte of its quality.
inline std::uint8_t item_link(const MapItemFields& item) { return static_cast<std::uint8_t>(item.quality & 0xFF); }

// Deep copies of a list of trees, built without recursion.
std::vector<MapItem> copy_map_items(const std::vector<MapItem>& items);

// True when both lists hold the same trees, every field alike, ids included; compared without
// recursion.
bool same_map_items(const std::vector<MapItem>& a, const std::vector<MapItem>& b);

// Destroys the trees without recursion, leaving the list empty.
void release_map_items(std::vector<MapItem>& items) noexcept;

}  // namespace halvrost::editor::gen
