// relink_items: fresh link numbers and arrival ids for a placed group.
#include "editor/relink_items.h"

#include <array>
#include <optional>

#include "editor/link_numbers.h"
#include "gamedata/type_flags.h"

namespace halvrost::editor {

namespace {

// Old number -> the number it becomes; none while undecided or when it could not change.
using Renumbering = std::array<std::optional<std::uint8_t>, 256>;


// Keeps the high byte. For example, quality 0x1234 with low 0x07 becomes 0x1207.
void set_low(MapItem& item, std::uint8_t low) {
    item.quality = static_cast<std::uint16_t>((item.quality & 0xFF00) | low);
}

// Snapshots the numbers already used on the map when it is built. number_links and number_arrivals
// fill links_ and arrivals_, and apply then reads them, so the calls must run in that order.
class Relinker {
public:
    Relinker(std::vector<MapItem>& items, const std::vector<MapItem>& map_items, const LevelInfo& info)
        : items_(items),
          info_(info),
          used_links_(used_link_numbers(map_items, info)),
          used_arrivals_(used_arrival_ids(map_items, info)) {}

    // Each number is decided once, at its first scripted item, and the counts are gathered
    // beforehand. A number the map does not use is kept, and so is a number on the same map that
    // only one placed item carries. The number is still marked used, so later groups avoid it. For
    // example, link 5 carried by two items on a map that uses 5 gets the first free number. When
    // first_free_number gives 0, no number is left: the loop stops, and every number not yet
    // decided keeps its value.
    void number_links(bool same_map) {
        std::array<std::int32_t, 256> count{};
        for (const MapItem& item : items_)
            if (is_scripted_link(item, info_)) ++count[item_link(item)];
        std::array<bool, 256> decided{};
        for (const MapItem& item : items_) {
            if (!is_scripted_link(item, info_)) continue;
            const std::uint8_t g = item_link(item);
            if (decided[g]) continue;
            decided[g] = true;
            if (!used_links_[g] || (same_map && count[g] < 2)) {
                used_links_.set(g);
                continue;
            }
            const std::uint8_t i = first_free_number(used_links_);
            if (i == 0) return;
            used_links_.set(i);
            links_[g] = i;
            ++renumbered_;
        }
    }

    // Unlike links_, a kept id is recorded as mapping to itself. apply then also retargets
    // departures that use a kept id. When no id is free, only that id stays unrecorded, and the
    // loop goes on.
    void number_arrivals() {
        for (const MapItem& item : items_) {
            if (!item.is_arrival_egg(info_.family_of(item.shape))) continue;
            const std::uint8_t t = item_link(item);
            if (arrivals_[t]) continue;
            if (!used_arrivals_[t]) {
                used_arrivals_.set(t);
                arrivals_[t] = t;
                continue;
            }
            const std::uint8_t i = first_free_arrival_number(used_arrivals_);
            if (i == 0) continue;
            used_arrivals_.set(i);
            arrivals_[t] = i;
            ++renumbered_;
        }
    }

    // The four rewrites are tested independently on the original low byte. For example, a trigger
    // egg with quality 0x0503, where link 5 became 9, ends as 0x0903. A departure changes map and
    // id only when it points at the source map and its id has an entry.
    void apply(std::int32_t source_map, std::int32_t target_map) {
        for (MapItem& item : items_) {
            const std::uint8_t f = info_.family_of(item.shape);
            const std::uint8_t low = item_link(item);
            if (is_scripted_link(item, info_) && links_[low]) set_low(item, *links_[low]);
            if (f == family::trigger_egg && links_[item.quality >> 8])
                item.quality = static_cast<std::uint16_t>((*links_[item.quality >> 8] << 8) | low);
            if (item.is_arrival_egg(f) && arrivals_[low]) set_low(item, *arrivals_[low]);
            if (item.is_departure_egg(f) && item.map == source_map && arrivals_[low]) {
                item.map = static_cast<std::uint8_t>(target_map);
                set_low(item, *arrivals_[low]);
            }
        }
    }

    // This is the count of distinct old numbers given a new value. Kept numbers are not counted.
    std::int32_t renumbered() const { return renumbered_; }

private:
    std::vector<MapItem>& items_;
    const LevelInfo& info_;
    // Copies of the map's used sets, which grow as numbers are given.
    NumberSet used_links_;
    NumberSet used_arrivals_;
    Renumbering links_{};
    Renumbering arrivals_{};
    std::int32_t renumbered_ = 0;
};

}  // namespace

// Pasting within the same map lets a number carried by a single item keep its value.
std::int32_t relink_items(std::vector<MapItem>& items, const std::vector<MapItem>& map_items, const LevelInfo& info,
                          std::int32_t source_map, std::int32_t target_map) {
    Relinker relinker(items, map_items, info);
    relinker.number_links(source_map == target_map);
    relinker.number_arrivals();
    relinker.apply(source_map, target_map);
    return relinker.renumbered();
}

}  // namespace halvrost::editor
