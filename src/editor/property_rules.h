#pragma once
// The rules of the properties panel that need no window: how the "Acts on" controls rewrite a
// TRIGGER caller's map byte, what a departure stores, which items count as scripted partners of a
// link, and what sets off an NPC pair (TRIGGER callers aimed at it, MHATCHER eggs near it).
// Nothing here fails on odd data.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/level_check.h"
#include "editor/npc_type_labels.h"
#include "gen/map_item.h"

namespace halvrost::editor {

using gen::MapItem;

// The name of a shape's class; the empty text from shape 2048 up, which no class drives.
std::string shape_class(std::uint16_t shape, const ClassNameOf& class_name);
// "0xSSS name": the shape in three hexadecimal digits and its class name.
std::string shape_label(std::uint16_t shape, const ClassNameOf& class_name);

// The map byte of a TRIGGER caller after one "Acts on" edit. `start` is the byte as it was when
// the block began, `current` as it is now: bits 5-7 (the packed shape) always come from
// `current`, the other bits the edit does not set from `start`.
std::uint8_t with_action(std::uint8_t start, std::uint8_t current, unsigned action);          // bits 0-1
std::uint8_t with_acting_state(std::uint8_t start, std::uint8_t current, bool second_state);  // bit 3
std::uint8_t with_once(std::uint8_t start, std::uint8_t current, bool once);                  // bit 4
// Bit 2 set: the action bits then name one of the known actions.
inline std::uint8_t with_known_actions(std::uint8_t current) { return static_cast<std::uint8_t>(current | 4); }

// A departure's quality: 0x100 when it waits for a fade, and the target arrival id.
inline std::uint16_t departure_quality(bool wait, std::uint8_t id) {
    return static_cast<std::uint16_t>((wait ? 0x100 : 0) | id);
}

// A marker, or an item of any family but a glob egg whose script class has a body: what the
// script section counts and "Select the linked items" gathers.
bool is_scripted_partner(const MapItem& item, const LevelInfo& info);
// The ids of the top-level items with the item's non-zero quality low byte that are scripted
// partners, the item itself included when it is one, in list order.
std::vector<std::int32_t> scripted_partners(const std::vector<MapItem>& items, const MapItem& item,
                                            const LevelInfo& info);

// The first trigger type t whose class 0x900 + t is named exactly "MHATCHER"; none without one.
std::optional<std::uint8_t> mhatcher_type(const ClassNameOf& class_name);
// Largest distance in x and in y at which a MHATCHER egg still sets off an NPC place.
inline constexpr std::int32_t mhatcher_range = 3200;
// The top-level trigger eggs of the type whose map byte (egg id) is the place's link, within the
// range of the place in x and in y.
std::int32_t mhatcher_eggs(const std::vector<MapItem>& items, const MapItem& place, std::uint8_t type,
                           const LevelInfo& info);
// A new MHATCHER egg at the place: trigger egg shape 0x11, the type as quality, the link as its
// egg id and a 4 x 4 trigger area.
MapItem make_mhatcher_egg(const MapItem& place, std::uint8_t type);

// The top-level TRIGGER callers with the link whose packed shape is the NPC pair shape.
std::vector<const MapItem*> npc_pair_callers(const std::vector<MapItem>& items, std::uint8_t link,
                                             const std::function<bool(const MapItem&)>& is_trigger_caller);
// The names joined with ", " while the text stays under 60 characters.
std::string joined_names(const std::vector<std::string>& names);

}  // namespace halvrost::editor
