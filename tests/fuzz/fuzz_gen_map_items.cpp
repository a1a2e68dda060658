// Any bytes as a FIXED.DAT entry: the generator's map parser keeps every whole record, encoding
// the tree gives the bytes back without the trailing partial record, and parsing those again gives
// the same fields in the same tree.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gen/map_items.h"

namespace {

using halvrost::editor::gen::MapItem;
using halvrost::editor::gen::MapItemFields;

struct Flat {
    std::size_t depth;
    MapItemFields fields;
};

// The items in file order with their depth in the tree.
std::vector<Flat> flatten(const std::vector<MapItem>& items) {
    std::vector<Flat> out;
    halvrost::editor::gen::for_each_map_item(
        items, [&out](const MapItem& item, std::size_t depth) { out.push_back({depth, item}); });
    return out;
}

bool same_fields(const MapItemFields& a, const MapItemFields& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.shape == b.shape && a.frame == b.frame && a.flags == b.flags &&
           a.quality == b.quality && a.npc == b.npc && a.map == b.map && a.next == b.next;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost::editor::gen;
    const halvrost::ByteSpan bytes(data, size);
    const std::vector<MapItem> items = parse_map_items(bytes);
    const std::size_t whole = size / map_record_size * map_record_size;
    if (count_items(items) != size / map_record_size) std::abort();
    const halvrost::Bytes encoded = encode_map_items(items);
    if (encoded != halvrost::Bytes(data, data + whole)) std::abort();

    const std::vector<Flat> first = flatten(items);
    const std::vector<Flat> second = flatten(parse_map_items(encoded));
    if (first.size() != second.size()) std::abort();
    for (std::size_t i = 0; i < first.size(); ++i)
        if (first[i].depth != second[i].depth || !same_fields(first[i].fields, second[i].fields)) std::abort();
    return 0;
}
