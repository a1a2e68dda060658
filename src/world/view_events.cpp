// What happens to an item as it comes into the fast area and as it leaves it.
#include <algorithm>
#include <array>

#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::uint16_t event_entered_view = 15;
constexpr std::uint16_t event_left_view = 16;

// Dead NPCs whose script still hears that they came into view.
constexpr std::array<std::uint16_t, 4> dead_shapes_with_view_event{1398, 1423, 1430, 1436};

}  // namespace

std::uint16_t World::item_entered_view(Item& item) {
    item.flags |= item_flag::in_view;
    if (item.effect) return 0;
    // Hooks below may destroy the item; only these copies are used after them.
    const std::uint16_t id = item.id;
    const std::uint16_t shape = item.shape;
    const bool npc = is_npc_id(id);
    if (shape_targetable(shape) && !item.has(item_flag::not_active)) add_active(id);
    if (npc && npc_dead(id) &&
        std::find(dead_shapes_with_view_event.begin(), dead_shapes_with_view_event.end(), shape) ==
            dead_shapes_with_view_event.end())
        return 0;
    const unsigned item_family = shape_family(shape);
    if (item_family == family::monster_egg && hooks.hatch_npc_egg) {
        hooks.hatch_npc_egg(id);
        return 0;
    }
    if (item_family == family::trigger_egg || (item_family == family::teleport_egg && item.frame == 0))
        raise(hooks.start_egg_hatcher, id);
    if (npc) raise(hooks.restore_npc_activity, id);
    if (!npc && !shape_has(shape, shape_flag::view_events)) return 0;
    return raise(hooks.script_event, id, event_entered_view);
}

void World::item_left_view(Item& item) {
    item.flags &= ~item_flag::in_view;
    if (item.effect) return;
    const std::uint16_t id = item.id;
    const std::uint16_t shape = item.shape;
    const bool npc = is_npc_id(id);
    if (shape_targetable(shape) && !item.has(item_flag::not_active)) remove_active(id);
    raise(hooks.kill_item_processes, id);
    if (npc && npc_dead(id)) return;
    if (audio && shape_has(shape, shape_flag::stop_sounds_on_leave)) audio->sound_sources().stop_item(id);
    if (!npc && !shape_has(shape, shape_flag::view_events)) return;
    raise(hooks.script_event, id, event_left_view);
}

}  // namespace halvrost
