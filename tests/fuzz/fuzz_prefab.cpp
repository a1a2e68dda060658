// Bytes as a prefab file: decoded, then encoded and decoded again, which must give the same
// anchor, source map and item fields (ids apart, which are fresh on every decode).
#include <cstdint>

#include "editor/prefab_file.h"
#include "gen/map_items.h"

namespace {

using namespace halvrost;
using namespace halvrost::editor;

// The fields of every item in file order, ids left out.
std::vector<std::pair<gen::MapItemFields, std::size_t>> fields_of(const std::vector<MapItem>& items) {
    std::vector<std::pair<gen::MapItemFields, std::size_t>> fields;
    gen::for_each_map_item(items, [&](const MapItem& item, std::size_t depth) {
        gen::MapItemFields f = item;
        f.id = 0;
        fields.emplace_back(f, depth);
    });
    return fields;
}

bool same(const gen::MapItemFields& a, const gen::MapItemFields& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.shape == b.shape && a.frame == b.frame && a.flags == b.flags &&
           a.quality == b.quality && a.npc == b.npc && a.map == b.map && a.next == b.next;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<Prefab> first = prefab_decode(ByteSpan(data, size));
    if (!first) return 0;
    const std::optional<Prefab> second = prefab_decode(prefab_encode(*first));
    if (!second || second->anchor_x != first->anchor_x || second->anchor_y != first->anchor_y ||
        second->anchor_z != first->anchor_z || second->source_map != first->source_map)
        __builtin_trap();
    const auto a = fields_of(first->items), b = fields_of(second->items);
    if (a.size() != b.size()) __builtin_trap();
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!same(a[i].first, b[i].first) || a[i].second != b[i].second) __builtin_trap();
    return 0;
}
