#pragma once
// What the editor learns once at start from the game data: the size of the busiest shipped map,
// the script class named "TRIGGER" and which classes call it, and, from the shipped maps, which
// TRIGGER-calling shapes keep their target's shape in their packed shape (aiming shapes) and how
// they usually set up a link to a target shape (link settings). Nothing here fails on odd data.

#include <cstdint>
#include <vector>

#include "editor/item_tree.h"
#include "editor/level_check.h"
#include "gen/flex_entries.h"

namespace halvrost {
class UsecodeClasses;
}

namespace halvrost::editor {

// One bit per class number (which is also the shape number of the shape the class drives).
using ClassBits = std::vector<bool>;

// Classes the bit lists look at, at most.
inline constexpr std::size_t class_bits_limit = 2048;
// How far apart (in x and in y) linked items of the shipped maps may stand to count as partners.
inline constexpr std::int32_t learning_link_range = 2048;

// The largest entry size divided by 16 (whole records); 0 for an empty list.
std::uint64_t max_map_records(const gen::FlexEntries& maps);

// The first class 0xA00-0xAFF with a body whose name is exactly "TRIGGER"; 0 when none.
std::uint16_t find_trigger_class(const UsecodeClasses& classes);

// Bits over the first min(class count, 2048) classes: set for each class with a body whose code
// mentions the trigger class; all clear when it is 0. A body too short to hold its code header
// mentions nothing.
ClassBits trigger_class_bits(const UsecodeClasses& classes, std::uint16_t trigger_class);

// Every non-empty entry 1-255 of the shipped FIXED.DAT parsed as a map, in number order.
std::vector<std::vector<MapItem>> parse_shipped_maps(const gen::FlexEntries& maps);

// Per shape, set when its items with partners aimed at their packed shape at least 3 times and in
// at least 60 % of the cases. One bit per class bit.
ClassBits learn_aiming_shapes(const std::vector<std::vector<MapItem>>& maps, const LevelInfo& info,
                              const ClassBits& class_bits);

// The commonest (quality high, map AND 0x1F) pair of the devices aimed at each target shape, per
// device shape and for every shape together; ties go to the pair that sorts first.
LinkSettings learn_link_settings(const std::vector<std::vector<MapItem>>& maps, const LevelInfo& info,
                                 const ClassBits& class_bits);

}  // namespace halvrost::editor
