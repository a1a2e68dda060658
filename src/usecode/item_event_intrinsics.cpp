// Intrinsics that start events of the item behind the this-pointer, and those of containers and
// loads. An event start or a removal may run scripts that destroy the item, so nothing reads the
// item after it.
#include <array>

#include "usecode/intrinsic_args.h"
#include "usecode/item_events.h"
#include "usecode/item_intrinsic_groups.h"
#include "usecode/uc_machine.h"
#include "world/inventory/inventory_queries.h"
#include "world/inventory/remove_item.h"
#include "world/item_search.h"
#include "world/physics/release.h"
#include "world/world.h"

namespace halvrost {

namespace {

namespace event {
inline constexpr std::uint16_t use = 1;
inline constexpr std::uint16_t hit = 10;
inline constexpr std::uint16_t event_11 = 11;
inline constexpr std::uint16_t event_17 = 17;
inline constexpr std::uint16_t event_19 = 19;
}  // namespace event

// A chain of containers longer than there are ids must loop: saved games can hold such cycles.
constexpr std::uint32_t max_container_depth = 0x10000;

// The u16 at 4 as a 4-byte argument, sign-extended or padded with zeros.
std::array<std::uint8_t, 4> widened(ByteSpan args, bool sign_extend) {
    const std::uint16_t value = arg_u16(args, 4);
    const std::uint8_t fill = sign_extend && (value & 0x8000) ? 0xFF : 0x00;
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8), fill, fill};
}

// Whether the item lies, through any depth of containers, in an NPC.
bool inside_npc(const World& world, const Item& item) {
    const Item* current = &item;
    for (std::uint32_t depth = 0; current && current->has(item_flag::contained) && depth < max_container_depth; ++depth) {
        if (is_npc_id(current->parent)) return true;
        current = world.find_item(current->parent);
    }
    return false;
}

constexpr std::uint8_t container_family = 6, npc_container_family = 7;
constexpr std::uint16_t keycard_shape = 273;

// Destroys the container's contents; with the bug fixes on, an NPC's keycard is put down where the
// NPC is instead, so that the key to its door stays in the world.
void empty_container(Kernel& kernel, World& world, const Item& container) {
    const unsigned family = world.shape_family(container.shape);
    if (family != container_family && family != npc_container_family) return;
    const std::uint16_t container_id = container.id;
    const WorldPosition at = world.world_position(container);
    const std::vector<std::uint16_t> contents = container.contents;
    for (const std::uint16_t id : contents) {
        const Item* content = world.find_item(id);
        if (world.fixoriginalbugs && is_npc_id(container_id) && content && content->shape == keycard_shape) {
            world.take_item(id);
            world.place_held(at.x, at.y, at.z);
        } else {
            remove_item(kernel, world, id);
        }
    }
}

// The weight resting on the item's top, wrapping at 16 bits.
std::uint16_t load_on_top(const World& world, const Item& item) {
    std::uint16_t load = 0;
    for (const std::uint16_t id : world.find_touching(item.id, touch_side::top, any_item_script)) {
        const Item* above = world.find_item(id);
        if (!above) continue;
        const ShapeInfo* info = world.shape_info(above->shape);
        load = static_cast<std::uint16_t>(load + (info ? info->weight : 0) + contents_weight(world, id));
    }
    return load;
}

}  // namespace

void bind_item_event_intrinsics(IntrinsicBinder& binder) {
    World* world = &binder.world();
    const auto starts = [world](std::uint16_t number_event, bool sign_extend) {
        return [world, number_event, sign_extend](UCMachine& m, Item& item, ByteSpan args) -> std::uint32_t {
            const auto bytes = widened(args, sign_extend);
            return start_item_event(m, *world, item, number_event, bytes);
        };
    };
    binder.bind_item_machine_list({6, 182}, starts(event::hit, true));
    binder.bind_item_machine_list({177}, starts(event::event_11, true));
    binder.bind_item_machine_list({232}, starts(event::event_17, false));
    binder.bind_item_machine_list({178}, [world](UCMachine& m, Item& item, ByteSpan args) -> std::uint32_t {
        if (is_npc_id(item.id) && world->npc_dead(item.id)) return 0;
        const auto bytes = widened(args, true);
        return start_item_event(m, *world, item, event::event_19, bytes);
    });
    binder.bind_item_machine_list({129, 208, 213}, [world](UCMachine& m, Item& item, ByteSpan) -> std::uint32_t {
        return world->is_available(item.id) ? start_item_event(m, *world, item, event::use, {}) : 0;
    });
    binder.bind_item_machine_list({45}, [world](UCMachine& m, Item& item, ByteSpan) -> std::uint32_t {
        empty_container(m.kernel(), *world, item);
        return 0;
    });
    binder.bind_item_list({89}, [world](Item& item, ByteSpan) -> std::uint32_t { return load_on_top(*world, item); });
    binder.bind_item_list({103}, [world](Item& item, ByteSpan) -> std::uint32_t { return inside_npc(*world, item) ? 1 : 0; });
}

}  // namespace halvrost
