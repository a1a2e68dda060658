#include "editor/item_tree.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <type_traits>
#include <utility>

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

// A list being walked and the index of its next item.
template <typename Items>
struct Step {
    Items* list;
    std::size_t next;
};

// The first item with the id, depth first, with where it lies. One stack serves every top-level
// item: a search allocates once at most, however long the map.
template <typename Items>
std::optional<Found<Items>> locate(Items& items, std::int32_t id) {
    std::vector<Step<Items>> pending;
    for (std::size_t top = 0; top < items.size(); ++top) {
        if (items[top].id == id) return Found<Items>{&items, top, top};
        if (!items[top].contents.empty()) pending.push_back({&items[top].contents, 0});
        while (!pending.empty()) {
            Step<Items>& step = pending.back();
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

// The first item of each id (ascending) depth first, in the order of the ids, found in one walk
// that ends once every id has its item.
template <typename Items>
auto first_items_of(Items& items, std::span<const std::int32_t> wanted) {
    using Item = std::remove_reference_t<decltype(items[0])>;
    std::vector<Item*> found(wanted.size(), nullptr);
    std::size_t missing = wanted.size();
    std::vector<Step<Items>> pending{{&items, 0}};
    while (missing > 0 && !pending.empty()) {
        Step<Items>& step = pending.back();
        if (step.next == step.list->size()) {
            pending.pop_back();
            continue;
        }
        Item& item = (*step.list)[step.next++];
        if (const auto at = std::ranges::lower_bound(wanted, item.id); at != wanted.end() && *at == item.id) {
            Item*& slot = found[static_cast<std::size_t>(at - wanted.begin())];
            if (slot == nullptr) {
                slot = &item;
                --missing;
            }
        }
        if (!item.contents.empty()) pending.push_back({&item.contents, 0});
    }
    std::erase(found, nullptr);
    return found;
}

std::uintptr_t address_of(const MapItem& item) { return reinterpret_cast<std::uintptr_t>(&item); }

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

std::vector<MapItem*> find_items(std::vector<MapItem>& items, std::span<const std::int32_t> ascending_ids) {
    return first_items_of(items, ascending_ids);
}

std::vector<MapItem*> find_items(std::vector<MapItem>& items, const std::set<std::int32_t>& ids) {
    return first_items_of(items, std::vector<std::int32_t>(ids.begin(), ids.end()));
}

std::vector<const MapItem*> find_items(const std::vector<MapItem>& items, const std::set<std::int32_t>& ids) {
    return first_items_of(items, std::vector<std::int32_t>(ids.begin(), ids.end()));
}

void remove_items(std::vector<MapItem>& items, const std::set<std::int32_t>& ids) {
    // The doomed items by address, kept as numbers: the addresses of items already destroyed are
    // compared, never followed.
    std::vector<std::uintptr_t> doomed;
    for (const MapItem* item : find_items(std::as_const(items), ids)) doomed.push_back(address_of(*item));
    std::ranges::sort(doomed);
    // Each list loses its doomed items before its survivors' contents are walked. The predicate
    // sees every item in its own place, before the compaction moves any survivor over a doomed
    // one; a doomed item goes with whatever it holds, so nothing inside it is looked at again.
    std::vector<std::vector<MapItem>*> pending{&items};
    while (!pending.empty()) {
        std::vector<MapItem>& list = *pending.back();
        pending.pop_back();
        std::erase_if(list, [&](const MapItem& item) { return std::ranges::binary_search(doomed, address_of(item)); });
        for (MapItem& item : list)
            if (!item.contents.empty()) pending.push_back(&item.contents);
    }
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
