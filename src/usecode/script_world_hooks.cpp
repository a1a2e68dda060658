/*
 * Builds the World's hook set for scripts: make_world_hooks packs 26 functions into a WorldHooks
 * by position, and install_script_hooks fills the first three with lambdas that start item events
 * or kill an item's processes, then adds item_has_event and class_event through install_hooks.
 * Every lambda holds the machine's shared link and checks it before it touches the machine. After
 * the machine is gone, the hooks that answer give 0 or false, and the others do nothing.
 */
#include "usecode/script_world_hooks.h"

#include <memory>

#include "usecode/item_events.h"
#include "usecode/uc_machine.h"
#include "world/explosions.h"
#include "world/kernel/process_types.h"
#include "world/world.h"

namespace halvrost {

// Events that an NPC's death animation raises on its event frames.
constexpr std::uint16_t first_death_event = 14, second_death_event = 15;

WorldHooks make_world_hooks(decltype(WorldHooks::script_event) h0, decltype(WorldHooks::kill_item_processes) h1,
                            decltype(WorldHooks::script_event_args) h2, decltype(WorldHooks::fire_frame) h3,
                            decltype(WorldHooks::rumble) h4, decltype(WorldHooks::rumble_for) h5,
                            decltype(WorldHooks::restore_npc_activity) h6, decltype(WorldHooks::item_has_event) h7,
                            decltype(WorldHooks::hatch_npc_egg) h8, decltype(WorldHooks::start_egg_hatcher) h9,
                            decltype(WorldHooks::npc_hit_reaction) h10, decltype(WorldHooks::drop_item) h11,
                            decltype(WorldHooks::message) h12, decltype(WorldHooks::aim_at_item) h13,
                            decltype(WorldHooks::update_reticle) h14, decltype(WorldHooks::stop_auto_fire) h15,
                            decltype(WorldHooks::hit_item) h16, decltype(WorldHooks::autosave) h17,
                            decltype(WorldHooks::arm_autosave) h18, decltype(WorldHooks::impact) h19,
                            decltype(WorldHooks::flash) h20, decltype(WorldHooks::wound) h21,
                            decltype(WorldHooks::damage_scale) h22, decltype(WorldHooks::item_hit) h23,
                            decltype(WorldHooks::note_barrel) h24, decltype(WorldHooks::class_event) h25) {
    // Positional aggregate initialisation: argument i must match member i of WorldHooks in order,
    // so the parameter list has to follow any change to the struct's layout.
    return WorldHooks{std::move(h0),  std::move(h1),  std::move(h2),  std::move(h3),  std::move(h4),
                      std::move(h5),  std::move(h6),  std::move(h7),  std::move(h8),  std::move(h9),
                      std::move(h10), std::move(h11), std::move(h12), std::move(h13), std::move(h14),
                      std::move(h15), std::move(h16), std::move(h17), std::move(h18), std::move(h19),
                      std::move(h20), std::move(h21), std::move(h22), std::move(h23), std::move(h24),
                      std::move(h25)};
}

void install_script_hooks(UCMachine& machine, World& world) {
    // The hooks may outlive the machine (the game destroys the machine before the world); the
    // link is cleared with the machine, and a hook raised after that does nothing.
    const std::shared_ptr<UCMachine*> link = machine.link();
    // The world is captured as a raw pointer, so the hooks must not be raised after the world is
    // gone.
    World* w = &world;
    auto script_event = [link, w](std::uint16_t id, std::uint16_t event) -> std::uint16_t {
        // The death animation's events hand the pending loot out first, even for a vanished item.
        if ((event == first_death_event || event == second_death_event) && *link)
            npc_death_event((*link)->kernel(), *w, id);
        const Item* item = w->find_item(id);
        // Answers start_item_event's result, or 0 when no item has that id or the machine is gone.
        return item && *link ? start_item_event(**link, *w, *item, event, {}) : 0;
    };
    auto kill_item_processes = [link](std::uint16_t id) {
        // Kills processes of every type that belong to the item.
        if (*link) (*link)->kernel().kill_processes(id, process_type::any, 1);
    };
    // Same as script_event but passes the argument bytes through and returns nothing.
    auto script_event_args = [link, w](std::uint16_t id, std::uint16_t event, ByteSpan args) {
        const Item* item = w->find_item(id);
        if (item && *link) start_item_event(**link, *w, *item, event, args);
    };
    // Slots 3 to 25 are passed empty here: 23 empty functions after the three script hooks make
    // the 26.
    world.hooks = make_world_hooks(std::move(script_event), std::move(kill_item_processes),
                                   std::move(script_event_args), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
                                   {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
    // install_hooks edits the set just built, so hooks 7 and 25 are added on top of the
    // replacement.
    world.install_hooks([link, w](WorldHooks& hooks) {
        hooks.item_has_event = [link, w](std::uint16_t id, std::uint16_t event) {
            const Item* item = w->find_item(id);
            // False when the item is missing, the machine is gone, or the item's class has no such
            // event.
            return item && *link && class_has_event(**link, item_class(*w, *item), event);
        };
        hooks.class_event = [link](std::string_view name, std::uint16_t event, std::uint16_t item, ByteSpan args) {
            // False when the machine is gone; otherwise run_class_by_name's result.
            return *link && run_class_by_name(**link, name, event, item, args);
        };
    });
}

}  // namespace halvrost
