/*
 * Maps an item to the script class it runs and starts functions of that class on the machine.
 * item_class picks the class, and start_item_event spawns the event function of that class for the
 * item. class_has_event and run_class_by_name both treat a function offset of 0 as a missing
 * function. That includes the 0 returned for a class too short to read.
 */
#include "usecode/item_events.h"

#include <algorithm>
#include <stdexcept>

#include "gamedata/type_flags.h"
#include "gamedata/usecode_names.h"
#include "usecode/uc_machine.h"
#include "world/world.h"

namespace halvrost {

namespace {

// The function's code offset; 0 also for a class whose data is too short to hold a table.
std::uint32_t function_offset_or_zero(const UsecodeClasses& classes, std::uint16_t cls, std::uint16_t function) {
    // A ReadPastEnd from a truncated class becomes 0, the same answer as an absent function, so
    // callers need only one test.
    try {
        return classes.function_offset(cls, function);
    } catch (const ReadPastEnd&) {
        return 0;
    }
}

}  // namespace

std::uint16_t item_class(const World& world, const Item& item) {
    // An NPC id uses the NPC class only when the item lacks the from_glob flag; otherwise the id
    // falls through to the shape-based rules.
    if (is_npc_id(item.id) && !item.has(item_flag::from_glob)) return static_cast<std::uint16_t>(npc_class_base + item.id);
    const ShapeInfo* info = world.shape_info(item.shape);
    // Only the low byte of quality counts: quality 0x1234 gives egg_class_base | 0x34.
    if (info && info->family == family::trigger_egg) return static_cast<std::uint16_t>(egg_class_base | (item.quality & 0xFF));
    return item.shape;
}

std::uint16_t start_item_event(UCMachine& machine, const World& world, const Item& item, std::uint16_t event,
                               ByteSpan args) {
    const std::uint16_t cls = item_class(world, item);
    return machine.spawn(cls, event, item.id, args);
}

bool class_has_event(const UCMachine& machine, std::uint16_t cls, std::uint16_t event) {
    // has_class is tested first, so the offset lookup never runs for a class number the table
    // lacks.
    return machine.classes().has_class(cls) && function_offset_or_zero(machine.classes(), cls, event) != 0;
}

bool run_class_by_name(UCMachine& machine, std::string_view name, std::uint16_t function, std::uint16_t item,
                       ByteSpan args) {
    const UsecodeClasses& classes = machine.classes();
    // Class numbers are 16-bit, so the scan stops at 0x10000 even when count is larger.
    for (std::size_t cls = 0; cls < std::min<std::size_t>(classes.count(), 0x10000); ++cls) {
        const auto number = static_cast<std::uint16_t>(cls);
        if (!classes.has_class(number) || classes.class_name(number) != name) continue;
        // The first class with a matching name decides the result: if it lacks the function, the
        // search ends false without trying later classes of that name.
        if (function_offset_or_zero(classes, number, function) == 0) return false;
        machine.spawn(number, function, item, args);
        return true;
    }
    return false;
}

}  // namespace halvrost
