#pragma once
// The item searches of the game's scripts and the world: around an item, among a container's
// contents, and (World::find_touching) among the items resting on an item or carrying it. Each
// filters its candidates through a condition script.

#include <cstdint>
#include <vector>

#include "gamedata/bytes.h"
#include "world/condition_script.h"
#include "world/item.h"

namespace halvrost {

class World;

// What a condition script sees of the item: its family is 14 for shapes 2048 and above and 0 for
// a shape without type flags.
ConditionSubject condition_subject(const World& world, const Item& item);

bool item_condition(const World& world, const Item& item, ByteSpan script);

// The items whose x and y lie within `range` of the centre item's (or, for a destroyed centre, of
// its copy among the removed items), cell row by cell row; the centre itself is not left out and
// heights are not compared.
std::vector<std::uint16_t> find_items_in_area(const World& world, std::uint16_t centre, std::int32_t range,
                                              ByteSpan script);

// The container's contents that satisfy the script, in contents order.
std::vector<std::uint16_t> filter_items(const World& world, std::uint16_t container, ByteSpan script);

// Sides of World::find_touching.
namespace touch_side {
inline constexpr unsigned top = 1;     // items resting on the item
inline constexpr unsigned bottom = 2;  // items the item rests on
}  // namespace touch_side

}  // namespace halvrost
