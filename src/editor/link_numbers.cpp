// Link numbers and arrival ids in use, and the first free one.
#include "editor/link_numbers.h"

#include "editor/item_shapes.h"
#include "gamedata/type_flags.h"

namespace halvrost::editor {

namespace {

constexpr unsigned trigger_link_high = 256;  // a trigger egg's quality from here on names a link in its high byte


// The scan covers 1 to 255 of the 256 bits and never hands out 0. For example, used {1, 2} gives
// 3. With skip_mission_start set, 30 is passed over, so used 1 to 29 gives 31.
std::uint8_t first_free(const NumberSet& used, bool skip_mission_start) {
    for (unsigned n = 1; n < used.size(); ++n)
        if (!used[n] && !(skip_mission_start && n == mission_start_egg)) return static_cast<std::uint8_t>(n);
    return 0;
}

}  // namespace

NumberSet used_link_numbers(const std::vector<MapItem>& items, const LevelInfo& info) {
    NumberSet used;
    for (const MapItem& item : items) {
        // A scripted link uses its quality low byte.
        if (is_scripted_link(item, info)) used.set(item_link(item));
        // A trigger egg with quality 256 or more uses its high byte, so quality 0x0305 marks 3 as
        // used. Its low byte only counts when the egg also passes is_scripted_link.
        if (info.family_of(item.shape) == family::trigger_egg && item.quality >= trigger_link_high)
            used.set(item.quality >> 8);
    }
    return used;
}

NumberSet used_arrival_ids(const std::vector<MapItem>& items, const LevelInfo& info) {
    NumberSet used;
    for (const MapItem& item : items)
        if (item.is_arrival_egg(info.family_of(item.shape))) used.set(item_link(item));
    return used;
}

std::uint8_t first_free_number(const NumberSet& used) { return first_free(used, false); }

std::uint8_t first_free_arrival_number(const NumberSet& used) { return first_free(used, true); }

std::int32_t first_free_link_number(const std::vector<MapItem>& items, const LevelInfo& info) {
    return first_free_number(used_link_numbers(items, info));
}

std::int32_t first_free_arrival_id(const std::vector<MapItem>& items, const LevelInfo& info) {
    return first_free_arrival_number(used_arrival_ids(items, info));
}

std::optional<std::size_t> first_arrival_index(const std::vector<MapItem>& items, std::uint8_t id,
                                               const LevelInfo& info) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].is_arrival_egg(info.family_of(items[i].shape)) && item_link(items[i]) == id) return i;
    return std::nullopt;
}

}  // namespace halvrost::editor
