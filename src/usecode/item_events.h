#pragma once
// Script events of items: which script class an item runs, starting an event of that class, and
// starting an event of a class named by text.

#include <cstdint>
#include <string_view>

#include "gamedata/bytes.h"
#include "world/item.h"

namespace halvrost {

class UCMachine;
class World;

// NPCs 1-255 without flag 0x2 run class 2048 + id; items of a family-4 shape 0x900 | the low byte
// of their quality; every other item the class numbered like its shape.
std::uint16_t item_class(const World& world, const Item& item);

// Starts function `event` of the item's class with the argument bytes; the pid, or 0 when the
// class or function is missing or the script has already ended. The item reference is not used
// after the script starts.
std::uint16_t start_item_event(UCMachine& machine, const World& world, const Item& item, std::uint16_t event,
                               ByteSpan args);

// Whether the item's class exists, has data and has a function for the event.
bool class_has_event(const UCMachine& machine, std::uint16_t cls, std::uint16_t event);

// Starts `function` of the first non-empty class whose name ("class_%04X" for unnamed ones) is
// exactly `name`; false when there is none or it lacks the function, true once started, even when
// the script ended at once.
bool run_class_by_name(UCMachine& machine, std::string_view name, std::uint16_t function, std::uint16_t item,
                       ByteSpan args);

}  // namespace halvrost
