#include "editor/item_tree.h"

#include <algorithm>
#include <cstdio>

#include "editor/item_shapes.h"
#include "editor/localised_text.h"
#include "gamedata/type_flags.h"
#include "gen/item_ids.h"

namespace halvrost::editor {

namespace {

// Where a match lies; Items is the list type, const or not.
template <typename Items>
struct Found {
    Items* list = nullptr;  // the list that holds the match
    std::size_t index = 0;
    std::size_t top = 0;  // index of its top-level item
};

// The first item with the id, depth first, with where it lies.
template <typename Items>
std::optional<Found<Items>> locate(Items& items, std::int32_t id) {
    struct Step {
        Items* list;
        std::size_t next;
    };
    for (std::size_t top = 0; top < items.size(); ++top) {
        if (items[top].id == id) return Found<Items>{&items, top, top};
        std::vector<Step> pending{{&items[top].contents, 0}};
        while (!pending.empty()) {
            Step& step = pending.back();
            if (step.next == step.list->size()) {
                pending.pop_back();
                continue;
            }
            const std::size_t index = step.next++;
            auto& item = (*step.list)[index];
            if (item.id == id) return Found<Items>{step.list, index, top};
            if (!item.contents.empty()) pending.push_back({&item.contents, 0});
        }
    }
    return std::nullopt;
}

}  // namespace

MapItem* find_item(std::vector<MapItem>& items, std::int32_t id) {
    const auto found = locate(items, id);
    return found ? &(*found->list)[found->index] : nullptr;
}

const MapItem* find_item(const std::vector<MapItem>& items, std::int32_t id) {
    const auto found = locate(items, id);
    return found ? &(*found->list)[found->index] : nullptr;
}

const MapItem* top_level_of(const std::vector<MapItem>& items, std::int32_t id) {
    const auto found = locate(items, id);
    return found ? &items[found->top] : nullptr;
}

std::optional<std::size_t> top_level_index(const std::vector<MapItem>& items, std::int32_t id) {
    const auto at = std::find_if(items.begin(), items.end(), [id](const MapItem& item) { return item.id == id; });
    if (at == items.end()) return std::nullopt;
    return static_cast<std::size_t>(at - items.begin());
}

bool remove_item(std::vector<MapItem>& items, std::int32_t id) {
    const auto found = locate(items, id);
    if (!found) return false;
    MapItem removed = std::move((*found->list)[found->index]);
    found->list->erase(found->list->begin() + static_cast<std::ptrdiff_t>(found->index));
    return true;  // `removed` releases its contents without recursion
}

MapItem new_map_item(std::uint16_t shape, std::int32_t x, std::int32_t y, std::int32_t z) {
    MapItem item;
    item.id = gen::next_item_id();
    item.shape = shape;
    item.x = x;
    item.y = y;
    item.z = z;
    return item;
}

void renumber_ids(MapItem& item) {
    std::vector<MapItem*> pending{&item};
    while (!pending.empty()) {
        MapItem* next = pending.back();
        pending.pop_back();
        next->id = gen::next_item_id();
        for (auto child = next->contents.rbegin(); child != next->contents.rend(); ++child) pending.push_back(&*child);
    }
}

std::set<std::int32_t> ids_of(const std::vector<MapItem>& items) {
    std::set<std::int32_t> ids;
    for (const MapItem& item : items) ids.insert(item.id);
    return ids;
}

bool links_by_quality(unsigned shape_family) {
    return shape_family != family::glob_egg && shape_family != family::trigger_egg &&
           shape_family != family::monster_egg && shape_family != family::teleport_egg;
}

std::optional<LinkSetting> find_link_setting(const LinkSettings& table, std::uint16_t shape,
                                             std::uint16_t target_shape) {
    if (const auto exact = table.find((std::uint32_t{shape} << 16) | target_shape);
        exact != table.end() && exact->second.count > 2)
        return exact->second;
    if (const auto any = table.find(every_shape_key | target_shape); any != table.end()) return any->second;
    return std::nullopt;
}

bool filter_matches(std::string_view text, std::string_view filter) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::search(text.begin(), text.end(), filter.begin(), filter.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end() ||
           filter.empty();
}

std::string hex_text(unsigned value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%0*X", std::clamp(width, 0, 16), value);
    return text;
}

std::string hex_byte(unsigned value) { return hex_text(value & 0xFF, 2); }

std::string egg_id_label(unsigned id) {
    std::string label = hex_byte(id);
    if ((id & 0xFF) == mission_start_egg) label += in_language({" (départ de mission)", " (mission start)"});
    return label;
}

}  // namespace halvrost::editor
