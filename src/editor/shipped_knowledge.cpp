/*
 * Learns from the shipped maps how devices whose class code mentions TRIGGER are set up.
 * find_trigger_class finds the TRIGGER class, trigger_class_bits marks the classes whose code
 * mentions it, and parse_shipped_maps parses map entries 1 to 255. Both learn_ functions then walk
 * each marked top-level item with its linked partners through for_each_device. learn_aiming_shapes
 * yields which device shapes usually have a partner of their packed shape. learn_link_settings
 * yields the most frequent (argument, map bits) pair per device shape and target, and per target
 * alone. The class bits must exist before either learning step runs.
 */
#include "editor/shipped_knowledge.h"

#include <algorithm>
#include <map>
#include <utility>

#include "editor/class_scan.h"
#include "gen/map_items.h"
#include "usecode/usecode_classes.h"

namespace halvrost::editor {

namespace {

// The TRIGGER class is sought only in 0xA00 to 0xAFF. The first class with that exact name wins,
// and 0 stands for none.
constexpr std::uint16_t first_trigger_candidate = 0xA00;
constexpr std::uint16_t last_trigger_candidate = 0xAFF;
constexpr std::string_view trigger_class_name = "TRIGGER";
constexpr std::size_t last_shipped_map = 255;
constexpr std::size_t class_header_size = 12;  // a body shorter than this has no code
constexpr std::uint8_t map_bits_mask = 0x1F;
constexpr int aimed_at_least = 3;

// A shape beyond the bits counts as unmarked.
bool has_bit(const ClassBits& bits, std::uint16_t n) { return n < bits.size() && bits[n]; }

// Calls visit(device, its packed shape, its partners in linked_items order, the device first) for
// each top-level item of the shipped maps whose shape has its class bit set.
template <typename Visit>
void for_each_device(const std::vector<std::vector<MapItem>>& maps, const LevelInfo& info, const ClassBits& bits,
                     Visit&& visit) {
    for (const auto& map : maps)
        for (const MapItem& item : map) {
            if (!has_bit(bits, item.shape)) continue;
            // Partners are gathered within learning_link_range of the device.
            visit(item, item.packed_shape(), linked_items(map, item, info, learning_link_range), map);
        }
}

// The first partner after the device itself whose shape is the target; null when none.
const MapItem* aimed_partner(const std::vector<MapItem>& map, const std::vector<std::int32_t>& linked,
                             std::uint16_t target) {
    // Index 0 is the device itself, so the search starts at 1.
    for (std::size_t i = 1; i < linked.size(); ++i) {
        const MapItem* partner = find_item(map, linked[i]);
        if (partner != nullptr && partner->shape == target) return partner;
    }
    return nullptr;
}

}  // namespace

std::uint64_t max_map_records(const gen::FlexEntries& maps) {
    std::size_t largest = 0;
    for (const Bytes& entry : maps) largest = std::max(largest, entry.size());
    // Integer division drops a trailing partial record. With no entries, the result is 0.
    return largest / gen::map_record_size;
}

std::uint16_t find_trigger_class(const UsecodeClasses& classes) {
    for (std::uint16_t n = first_trigger_candidate; n <= last_trigger_candidate; ++n)
        if (classes.has_class(n) && classes.class_name(n) == trigger_class_name) return n;
    return 0;
}

ClassBits trigger_class_bits(const UsecodeClasses& classes, std::uint16_t trigger_class) {
    // The bits are capped at class_bits_limit. Without a TRIGGER class, every bit stays false.
    ClassBits bits(std::min(classes.count(), class_bits_limit), false);
    if (trigger_class == 0) return bits;
    for (std::size_t n = 0; n < bits.size(); ++n) {
        const auto cls = static_cast<std::uint32_t>(n);
        if (classes.class_bytes(cls).size() < class_header_size) continue;
        bits[n] = code_mentions_class(classes.code(cls), trigger_class);
    }
    return bits;
}

// Entry 0 and empty entries are skipped, so positions in the result do not match map numbers.
std::vector<std::vector<MapItem>> parse_shipped_maps(const gen::FlexEntries& maps) {
    std::vector<std::vector<MapItem>> parsed;
    for (std::size_t n = 1; n < maps.size() && n <= last_shipped_map; ++n)
        if (!maps[n].empty()) parsed.push_back(gen::parse_map_items(maps[n]));
    return parsed;
}

ClassBits learn_aiming_shapes(const std::vector<std::vector<MapItem>>& maps, const LevelInfo& info,
                              const ClassBits& class_bits) {
    std::vector<int> seen(class_bits.size(), 0);
    std::vector<int> aimed(class_bits.size(), 0);
    for_each_device(maps, info, class_bits,
                    [&](const MapItem& device, std::uint16_t target, const auto& linked, const auto& map) {
                        // The linked list includes the device, so fewer than 2 means no partner,
                        // and such devices count neither as seen nor as aimed.
                        if (linked.size() < 2) return;
                        ++seen[device.shape];
                        if (aimed_partner(map, linked, target) != nullptr) ++aimed[device.shape];
                    });
    ClassBits bits(class_bits.size(), false);
    // A shape needs at least 3 aimed devices, and at least 60% of those seen. For example, 3 of 5
    // gives 30 ≥ 30 and is kept, while 3 of 6 gives 30 < 36 and is not.
    for (std::size_t n = 0; n < bits.size(); ++n) bits[n] = aimed[n] >= aimed_at_least && aimed[n] * 10 >= seen[n] * 6;
    return bits;
}

LinkSettings learn_link_settings(const std::vector<std::vector<MapItem>>& maps, const LevelInfo& info,
                                 const ClassBits& class_bits) {
    // Per key, the count of each (argument, map bits) pair; the map keeps the pairs sorted.
    std::map<std::uint32_t, std::map<std::pair<std::uint8_t, std::uint8_t>, int>> counts;
    for_each_device(maps, info, class_bits,
                    [&](const MapItem& device, std::uint16_t target, const auto& linked, const auto& map) {
                        if (aimed_partner(map, linked, target) == nullptr) return;
                        const std::pair pair{static_cast<std::uint8_t>(device.quality >> 8),
                                             static_cast<std::uint8_t>(device.map & map_bits_mask)};
                        // Each pair is counted twice. The first key has the device shape in the
                        // high 16 bits and the target in the low 16. The second key uses
                        // every_shape_key for any device aimed at that target.
                        ++counts[(std::uint32_t{device.shape} << 16) | target][pair];
                        ++counts[every_shape_key | target][pair];
                    });
    LinkSettings settings;
    for (const auto& [key, pairs] : counts) {
        LinkSetting best;
        for (const auto& [pair, count] : pairs) {
            // total adds up every pair under the key, and count holds only the winning pair's
            // count.
            best.total += count;
            if (count > best.count) {  // strictly more: the first pair in sorted order keeps a tie
                best.argument = pair.first;
                best.map_bits = pair.second;
                best.count = count;
            }
        }
        settings[key] = best;
    }
    return settings;
}

}  // namespace halvrost::editor
