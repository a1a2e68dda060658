#include "editor/bouncing_departures.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace halvrost::editor {

namespace {

constexpr std::int32_t height_reach = 48;
// The widest half of a trigger area: 15 steps of 32 units.
constexpr std::int32_t widest_half = 15 * 32;

struct Departure {
    const MapItem* egg = nullptr;
    const MapItem* arrival = nullptr;
};

bool in_range(const MapItem& departure, const MapItem& point) {
    const auto [half_x, half_y] = departure.egg_zone();
    return std::abs(point.x - departure.x) <= half_x && std::abs(point.y - departure.y) <= half_y &&
           std::abs(point.z - departure.z) <= height_reach;
}

// The departures to the open map whose arrival is there, by x.
std::vector<Departure> departures_with_arrivals(const std::vector<MapItem>& items, const LevelInfo& info) {
    std::array<const MapItem*, 256> first_arrival{};
    for (const MapItem& item : items)
        if (item.is_arrival_egg(info.family_of(item.shape)) && !first_arrival[item_link(item)])
            first_arrival[item_link(item)] = &item;
    std::vector<Departure> departures;
    for (const MapItem& item : items)
        if (item.is_departure_egg(info.family_of(item.shape)) && info.map != 0 && item.map == info.map)
            if (const MapItem* arrival = first_arrival[item_link(item)]) departures.push_back({&item, arrival});
    std::ranges::sort(departures, {}, [](const Departure& d) { return d.egg->x; });
    return departures;
}

}  // namespace

std::map<const MapItem*, const MapItem*> bouncing_departures(const std::vector<MapItem>& items, const LevelInfo& info) {
    const std::vector<Departure> departures = departures_with_arrivals(items, info);
    const auto x_of = [](const Departure& d) { return d.egg->x; };
    std::map<const MapItem*, const MapItem*> bounces;
    for (const Departure& from : departures) {
        const MapItem& arrival = *from.arrival;
        // Only departures within the widest range of the arrival in x can hold it.
        const auto first = std::ranges::lower_bound(departures, arrival.x - widest_half, {}, x_of);
        const auto last = std::ranges::upper_bound(departures, arrival.x + widest_half, {}, x_of);
        const MapItem* partner = nullptr;
        for (auto other = first; other != last; ++other) {
            if (other->egg == from.egg || !in_range(*other->egg, arrival) || !in_range(*from.egg, *other->arrival))
                continue;
            if (!partner || other->egg < partner) partner = other->egg;
        }
        if (partner) bounces.emplace(from.egg, partner);
    }
    return bounces;
}

}  // namespace halvrost::editor
