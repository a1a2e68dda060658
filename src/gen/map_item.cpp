#include "gen/map_item.h"

#include <utility>

namespace halvrost::editor::gen {

namespace {

constexpr std::uint8_t map_own_bits = 0x1F;  // the low five bits of `map` that a packed shape leaves alone
constexpr std::uint8_t map_shape_bits = 0xE0;
constexpr std::uint16_t packed_shape_mask = 0x7FF;

}  // namespace

MapItem::MapItem(const MapItem& other) : MapItemFields(other), contents(copy_map_items(other.contents)) {}

MapItem& MapItem::operator=(const MapItem& other) {
    if (this != &other) *this = MapItem(other);
    return *this;
}

MapItem::~MapItem() { release_map_items(contents); }

void MapItem::set_packed_shape(std::uint16_t shape) {
    shape &= packed_shape_mask;
    npc = static_cast<std::uint8_t>(shape & 0xFF);
    map = static_cast<std::uint8_t>((map & map_own_bits) | ((shape >> 3) & map_shape_bits));
}

std::uint16_t MapItem::packed_shape() const { return static_cast<std::uint16_t>(((map & map_shape_bits) << 3) | npc); }

std::vector<MapItem> copy_map_items(const std::vector<MapItem>& items) {
    // Each job fills one target list completely before any job points into its elements, so the
    // pointers kept in later jobs never see a reallocation.
    struct Job {
        const std::vector<MapItem>* from;
        std::vector<MapItem>* to;
    };
    std::vector<MapItem> out;
    std::vector<Job> jobs{{&items, &out}};
    while (!jobs.empty()) {
        const Job job = jobs.back();
        jobs.pop_back();
        job.to->reserve(job.from->size());
        for (const MapItem& item : *job.from) static_cast<MapItemFields&>(job.to->emplace_back()) = item;
        for (std::size_t i = 0; i < job.from->size(); ++i)
            if (!(*job.from)[i].contents.empty()) jobs.push_back({&(*job.from)[i].contents, &(*job.to)[i].contents});
    }
    return out;
}

bool same_map_items(const std::vector<MapItem>& a, const std::vector<MapItem>& b) {
    std::vector<std::pair<const std::vector<MapItem>*, const std::vector<MapItem>*>> pending{{&a, &b}};
    while (!pending.empty()) {
        const auto [left, right] = pending.back();
        pending.pop_back();
        if (left->size() != right->size()) return false;
        for (std::size_t i = 0; i < left->size(); ++i) {
            const MapItem& one = (*left)[i];
            const MapItem& other = (*right)[i];
            if (static_cast<const MapItemFields&>(one) != static_cast<const MapItemFields&>(other)) return false;
            if (!one.contents.empty() || !other.contents.empty()) pending.emplace_back(&one.contents, &other.contents);
        }
    }
    return true;
}

void release_map_items(std::vector<MapItem>& items) noexcept {
    // Children move up into one flat list before their parent goes, so no destructor recurses
    // more than one level.
    std::vector<MapItem> pending = std::move(items);
    items.clear();
    while (!pending.empty()) {
        MapItem last = std::move(pending.back());
        pending.pop_back();
        for (MapItem& child : last.contents) pending.push_back(std::move(child));
    }
}

}  // namespace halvrost::editor::gen
