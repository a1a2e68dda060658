/*
 * Reads and writes map entries as item trees. parse_map_items takes one 16-byte record at a time
 * through read_record and keeps a stack of open containers, so each record is placed in the tree
 * as it arrives. encode_map_items reserves the exact size from count_items, then writes each tree
 * through encode_map_item. That function emits an item and then its contents, in the depth-first
 * order that for_each_map_item gives, with no recursion.
 */
#include "gen/map_items.h"

#include "gen/item_ids.h"

namespace halvrost::editor::gen {

namespace {

MapItem read_record(ByteReader& reader) {
    MapItem item;
    // The id is drawn before any field is read, so ids rise in record order.
    item.id = next_item_id();
    item.x = reader.u16();
    item.y = reader.u16();
    item.z = reader.u8();
    item.shape = reader.u16();
    item.frame = reader.u8();
    item.flags = reader.u16();
    item.quality = reader.u16();
    item.npc = reader.u8();
    item.map = reader.u8();
    item.next = reader.u16();
    return item;
}

void write_record(const MapItemFields& item, Bytes& bytes) {
    // Only the low 16 bits of x and y and the low 8 bits of z are written; z 300, for example, is
    // stored as 44.
    append_u16(bytes, static_cast<std::uint16_t>(item.x));
    append_u16(bytes, static_cast<std::uint16_t>(item.y));
    append_u8(bytes, static_cast<std::uint8_t>(item.z));
    append_u16(bytes, item.shape);
    append_u8(bytes, item.frame);
    append_u16(bytes, item.flags);
    append_u16(bytes, item.quality);
    append_u8(bytes, item.npc);
    append_u8(bytes, item.map);
    append_u16(bytes, item.next);
}

}  // namespace

std::vector<MapItem> parse_map_items(ByteSpan bytes) {
    std::vector<MapItem> top;
    // Containers are only ever the last item of their parent's list, and items are appended only to
    // the top container, so the pointers held here never see their list reallocate.
    std::vector<MapItem*> containers;
    MapItem* last = nullptr;
    ByteReader reader(bytes);
    while (reader.remaining() >= map_record_size) {
        MapItem item = read_record(reader);
        // For a contained record, x holds its nesting depth rather than a position.
        const auto depth = static_cast<std::size_t>(item.x);
        if ((item.flags & map_item_flag::contained) != 0 && depth != 0) {
            // A deeper depth pushes only the last item read. Going from depth 1 to depth 3
            // therefore nests the record just one level below that item.
            if (containers.size() < depth && last != nullptr) containers.push_back(last);
            while (containers.size() > depth) containers.pop_back();
            // With no container open, as for a contained record at the start of an entry, the
            // record falls through and becomes top-level.
            if (!containers.empty()) {
                last = &containers.back()->contents.emplace_back(std::move(item));
                continue;
            }
        }
        // A top-level item closes every container that was open.
        containers.clear();
        last = &top.emplace_back(std::move(item));
    }
    return top;
}

Bytes encode_map_items(const std::vector<MapItem>& items) {
    Bytes bytes;
    bytes.reserve(count_items(items) * map_record_size);
    for (const MapItem& item : items) encode_map_item(item, bytes);
    return bytes;
}

void encode_map_item(const MapItem& item, Bytes& bytes) {
    write_record(item, bytes);
    // The depth argument is ignored, because contained records must already carry their depth in
    // x.
    for_each_map_item(item.contents, [&bytes](const MapItem& inner, std::size_t) { write_record(inner, bytes); });
}

std::size_t count_items(const std::vector<MapItem>& items) {
    std::size_t count = 0;
    for_each_map_item(items, [&count](const MapItem&, std::size_t) { ++count; });
    return count;
}

}  // namespace halvrost::editor::gen
