#include "usecode/item_intrinsics.h"

#include "usecode/item_intrinsic_groups.h"
#include "usecode/script_world_hooks.h"
#include "usecode/uc_machine.h"
#include "world/world.h"

namespace halvrost {

// Stand-in until the world's item searches exist (around an item, in a container, touching an
// item): every search finds nothing, so search loops end at once.
std::vector<std::uint16_t> item_search(const World&, std::int32_t, std::uint16_t, std::uint16_t, ByteSpan) {
    return {};
}

std::vector<std::uint16_t> register_item_intrinsics(UCMachine& machine, World& world) {
    install_script_hooks(machine, world);
    const World* w = &world;
    machine.search_hook = [w](std::int32_t kind, std::uint16_t first, std::uint16_t second, ByteSpan condition) {
        return item_search(*w, kind, first, second, condition);
    };
    machine.loop_filter = [w](std::uint16_t id) { return w->find_item(id) != nullptr; };
    IntrinsicBinder binder(machine, world);
    bind_item_property_intrinsics(binder);
    bind_item_event_intrinsics(binder);
    return binder.take_bound();
}

}  // namespace halvrost
