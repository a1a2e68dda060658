#include "editor/bouncing_departures.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <vector>

namespace halvrost::editor {

namespace {

constexpr std::int32_t height_reach = 48;
constexpr std::int32_t none = -1;
constexpr std::size_t word_bits = 64;
constexpr std::size_t most_arrivals = 256;  // one per id
constexpr std::size_t arrival_words = most_arrivals / word_bits;

using ArrivalBits = std::array<std::uint64_t, arrival_words>;

// Every departure leads to one of at most 256 arrivals, which keeps the search linear in the
// departures: for each pair of arrivals (held, led to) it notes the first two departures in list
// order whose range holds the one and which lead to the other (two, as a departure is never its
// own partner). A departure's partner is then the earliest of those holding its own arrival whose
// arrival lies in its range.
class BounceSearch {
public:
    BounceSearch(const std::vector<MapItem>& items, const LevelInfo& info) {
        gather(items, info);
        note_first_holders();
        order_by_first_holder();
    }

    std::map<const MapItem*, const MapItem*> bounces() const {
        std::map<const MapItem*, const MapItem*> found;
        for (std::size_t d = 0; d < departures_.size(); ++d)
            if (const std::int32_t partner = partner_of(d); partner != none)
                found.emplace_hint(found.end(), departures_[d].egg, departures_[static_cast<std::size_t>(partner)].egg);
        return found;
    }

private:
    struct Departure {
        const MapItem* egg = nullptr;
        std::size_t arrival = 0;  // index into arrivals_
        std::int32_t half_x = 0, half_y = 0;
    };
    struct Point {
        std::int32_t x = 0, y = 0, z = 0;
    };
    // The first two departures in list order, as indices into departures_.
    using FirstTwo = std::array<std::int32_t, 2>;

    // The departures to the open map whose arrival is there, in list order (departures' addresses
    // rise with it), and the arrivals they lead to: the first top-level arrival of each id.
    void gather(const std::vector<MapItem>& items, const LevelInfo& info) {
        std::array<const MapItem*, most_arrivals> first_arrival{};
        for (const MapItem& item : items)
            if (item.is_arrival_egg(info.family_of(item.shape)) && !first_arrival[item_link(item)])
                first_arrival[item_link(item)] = &item;
        std::array<std::int32_t, most_arrivals> arrival_index;
        arrival_index.fill(none);
        for (const MapItem& item : items) {
            if (info.map == 0 || item.map != info.map || !item.is_departure_egg(info.family_of(item.shape))) continue;
            const std::uint8_t id = item_link(item);
            if (!first_arrival[id]) continue;
            if (arrival_index[id] == none) {
                arrival_index[id] = static_cast<std::int32_t>(arrivals_.size());
                arrivals_.push_back({first_arrival[id]->x, first_arrival[id]->y, first_arrival[id]->z});
            }
            const auto [half_x, half_y] = item.egg_zone();
            departures_.push_back(
                {.egg = &item, .arrival = static_cast<std::size_t>(arrival_index[id]), .half_x = half_x, .half_y = half_y});
        }
    }

    bool holds(const Departure& d, std::size_t arrival) const {
        const Point& point = arrivals_[arrival];
        return std::abs(point.x - d.egg->x) <= d.half_x && std::abs(point.y - d.egg->y) <= d.half_y &&
               std::abs(point.z - d.egg->z) <= height_reach;
    }

    FirstTwo& holders(std::size_t held, std::size_t led_to) {
        return first_holders_[held * arrivals_.size() + led_to];
    }
    const FirstTwo& holders(std::size_t held, std::size_t led_to) const {
        return first_holders_[held * arrivals_.size() + led_to];
    }

    // Per arrival led to, the held arrivals whose pair still lacks a holder are kept as bits, and
    // only those are tested: once the early departures have filled the pairs, a departure costs a
    // few words.
    void note_first_holders() {
        const std::size_t count = arrivals_.size();
        first_holders_.assign(count * count, FirstTwo{none, none});
        ArrivalBits all{};
        for (std::size_t a = 0; a < count; ++a) all[a / word_bits] |= std::uint64_t{1} << (a % word_bits);
        std::vector<ArrivalBits> open(count, all);
        for (std::size_t d = 0; d < departures_.size(); ++d) {
            ArrivalBits& still_open = open[departures_[d].arrival];
            for (std::size_t w = 0; w < arrival_words; ++w)
                for (std::uint64_t bits = still_open[w]; bits != 0; bits &= bits - 1) {
                    const std::size_t held = w * word_bits + static_cast<std::size_t>(std::countr_zero(bits));
                    if (!holds(departures_[d], held)) continue;
                    FirstTwo& first = holders(held, departures_[d].arrival);
                    first[first[0] == none ? 0 : 1] = static_cast<std::int32_t>(d);
                    if (first[1] != none) still_open[w] &= ~(std::uint64_t{1} << (held % word_bits));
                }
        }
    }

    // Per held arrival, the arrivals led to that have a holder, by their first holder.
    void order_by_first_holder() {
        const std::size_t count = arrivals_.size();
        by_first_holder_.resize(count);
        for (std::size_t held = 0; held < count; ++held) {
            std::vector<std::size_t>& order = by_first_holder_[held];
            for (std::size_t led_to = 0; led_to < count; ++led_to)
                if (holders(held, led_to)[0] != none) order.push_back(led_to);
            std::ranges::sort(order, {}, [&](std::size_t led_to) { return holders(held, led_to)[0]; });
        }
    }

    // The first other departure whose range holds d's arrival and whose arrival lies in d's range.
    // Going through the arrivals led to by first holder, the first one in d's range whose first
    // holder is not d itself ends the search; d is the first holder of at most one (its own).
    std::int32_t partner_of(std::size_t d) const {
        const Departure& from = departures_[d];
        std::int32_t partner = none;
        for (const std::size_t led_to : by_first_holder_[from.arrival]) {
            if (!holds(from, led_to)) continue;
            const FirstTwo& first = holders(from.arrival, led_to);
            const std::int32_t other = first[0] == static_cast<std::int32_t>(d) ? first[1] : first[0];
            if (other != none && (partner == none || other < partner)) partner = other;
            if (first[0] != static_cast<std::int32_t>(d)) break;
        }
        return partner;
    }

    std::vector<Point> arrivals_;
    std::vector<Departure> departures_;
    std::vector<FirstTwo> first_holders_;                  // by (arrival held, arrival led to)
    std::vector<std::vector<std::size_t>> by_first_holder_;  // by arrival held
};

}  // namespace

std::map<const MapItem*, const MapItem*> bouncing_departures(const std::vector<MapItem>& items, const LevelInfo& info) {
    return BounceSearch(items, info).bounces();
}

}  // namespace halvrost::editor
