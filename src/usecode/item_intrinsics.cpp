/*
 * Wires the item family into a machine. It installs the world hooks and routes the loop
 * instruction's searches and its per-id filter to the World. It then binds the four intrinsic
 * groups and hands back the numbers bound. item_search sends each search kind to the World's area,
 * container or touching query.
 */
#include "usecode/item_intrinsics.h"

#include "usecode/item_intrinsic_groups.h"
#include "usecode/script_world_hooks.h"
#include "usecode/uc_machine.h"
#include "world/item_search.h"
#include "world/world.h"

namespace halvrost {

namespace {
// Operand of a touching search that names no item.
constexpr std::uint16_t no_item = 0xFFFF;
}  // namespace

std::vector<std::uint16_t> item_search(const World& world, std::int32_t kind, std::uint16_t first,
                                       std::uint16_t second, ByteSpan condition) {
    switch (kind) {
    case 2: return find_items_in_area(world, first, second, condition);
    case 4: return filter_items(world, second, condition);
    case 6:
        // When both operands are given, only second's top and bottom are searched; first is not
        // used.
        if (first != no_item && second != no_item)
            return world.find_touching(second, touch_side::top | touch_side::bottom, condition);
        if (first != no_item) return world.find_touching(first, touch_side::top, condition);
        if (second != no_item) return world.find_touching(second, touch_side::bottom, condition);
        return {};
    default: return {};
    }
}

std::vector<std::uint16_t> register_item_intrinsics(UCMachine& machine, World& world) {
    install_script_hooks(machine, world);
    const World* w = &world;
    machine.search_hook = [w](std::int32_t kind, std::uint16_t first, std::uint16_t second, ByteSpan condition) {
        return item_search(*w, kind, first, second, condition);
    };
    // The loop skips ids whose item no longer exists in the World.
    machine.loop_filter = [w](std::uint16_t id) { return w->find_item(id) != nullptr; };
    IntrinsicBinder binder(machine, world);
    bind_item_property_intrinsics(binder);
    bind_item_event_intrinsics(binder);
    bind_item_geometry_intrinsics(binder);
    bind_item_movement_intrinsics(binder);
    return binder.take_bound();
}

}  // namespace halvrost
