#pragma once
// The texts of the NPC type chooser of the egg panels: the closed chooser shows the current type,
// the open list one row per type 0-63 that has a shape. A type's shape is the word at byte 62 of
// its DTABLE.FLX record; names are those of the shapes' script classes.

#include <cstdint>
#include <functional>
#include <string>

#include "gamedata/npc_types.h"

namespace halvrost::editor {

// The class name of a shape; the empty text for none.
using ClassNameOf = std::function<std::string(std::uint16_t cls)>;

inline constexpr std::uint32_t npc_type_count = dtable::NpcTypes::record_count;

// "type 0xSSS name": decimal type, 3-digit shape, class name (empty from shape 2048 up); a type
// above 63 shows shape 0 with the name of class 0.
std::string npc_type_preview(const dtable::NpcTypes& types, std::uint32_t type, const ClassNameOf& class_name);
// "%2d  0xSSS name  (hit points HP)", "PV" in French; only for types whose shape is not 0.
std::string npc_type_row(const dtable::NpcTypes& types, std::uint32_t type, const ClassNameOf& class_name);

}  // namespace halvrost::editor
