#pragma once
// What the editor calls the game's items, in words: family names, script event names and what
// raises each event in the game, NPC activity names, and a one-line summary of an item. Every
// text is in the interface language in effect (editor/localised_text.h). Numbers outside a table
// give "?", the empty text or the unnamed-family text; nothing here fails.

#include <cstdint>
#include <string>
#include <string_view>

#include "gen/map_item.h"

namespace halvrost::editor {

using gen::MapItem;

// The family's name; only the low byte of the argument counts. Distinct from the data layer's
// one-language family names.
std::string_view family_name(unsigned family);
// "look", "use", ...; the empty text past event 21.
std::string_view usecode_event_name(unsigned event);
// What raises the event in the game; the empty text when the game does not raise it itself.
std::string_view trigger_condition_name(unsigned event);
// The meaning of an NPC activity number; "?" for an unknown one.
std::string_view npc_activity_name(unsigned activity);

// One line describing the item, at most 159 characters. `class_name` is the name of the item's
// usecode class, empty when the class table lacks it.
std::string item_summary(const MapItem& item, std::uint8_t family, std::string_view class_name);

// The activities the panels offer, in their order (13 is named but never offered).
inline constexpr std::uint8_t offered_npc_activities[] = {0, 1, 2, 3, 5, 7, 8, 9, 10, 11, 12};

}  // namespace halvrost::editor
