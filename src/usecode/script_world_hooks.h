#pragma once
// The world's hooks that start scripts: the script machine installs them into a World, which
// raises them without knowing about scripts.

#include "world/world_hooks.h"

namespace halvrost {

class UCMachine;
class World;

// A hook set whose hook i is function i, moved; empty functions leave a hook uninstalled.
WorldHooks make_world_hooks(decltype(WorldHooks::script_event) script_event,
                            decltype(WorldHooks::kill_item_processes) kill_item_processes,
                            decltype(WorldHooks::script_event_args) script_event_args,
                            decltype(WorldHooks::fire_frame) fire_frame, decltype(WorldHooks::rumble) rumble,
                            decltype(WorldHooks::rumble_for) rumble_for,
                            decltype(WorldHooks::restore_npc_activity) restore_npc_activity,
                            decltype(WorldHooks::item_has_event) item_has_event,
                            decltype(WorldHooks::hatch_npc_egg) hatch_npc_egg,
                            decltype(WorldHooks::start_egg_hatcher) start_egg_hatcher,
                            decltype(WorldHooks::npc_hit_reaction) npc_hit_reaction,
                            decltype(WorldHooks::drop_item) drop_item, decltype(WorldHooks::message) message,
                            decltype(WorldHooks::aim_at_item) aim_at_item,
                            decltype(WorldHooks::update_reticle) update_reticle,
                            decltype(WorldHooks::stop_auto_fire) stop_auto_fire,
                            decltype(WorldHooks::hit_item) hit_item, decltype(WorldHooks::autosave) autosave,
                            decltype(WorldHooks::arm_autosave) arm_autosave, decltype(WorldHooks::impact) impact,
                            decltype(WorldHooks::flash) flash, decltype(WorldHooks::wound) wound,
                            decltype(WorldHooks::damage_scale) damage_scale,
                            decltype(WorldHooks::item_hit) item_hit, decltype(WorldHooks::note_barrel) note_barrel,
                            decltype(WorldHooks::class_event) class_event);

// Replaces the World's whole hook set by one holding only the three script hooks (0, 1, 2), then
// adds hooks 7 and 25. Hooks installed before are gone, so the game's own go in afterwards.
// Once the machine is destroyed the hooks do nothing.
void install_script_hooks(UCMachine& machine, World& world);

}  // namespace halvrost
