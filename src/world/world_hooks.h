#pragma once
// The callbacks through which the world reaches the layers above it (scripts, game shell, effects,
// lighting, controller). Each member is empty until installed; raising an empty one does nothing.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "gamedata/bytes.h"
#include "world/hit_records.h"

namespace halvrost {

// The members stand in a fixed order; installers copy the set, change their own members and move
// the copy back, so that each layer leaves the others' members alone.
struct WorldHooks {
    // Runs the item's script for the event; the pid of the script process, 0 for none.
    std::function<std::uint16_t(std::uint16_t item, std::uint16_t event)> script_event;
    std::function<void(std::uint16_t item)> kill_item_processes;
    std::function<void(std::uint16_t item, std::uint16_t event, ByteSpan args)> script_event_args;
    // The item, three offsets of the animation frame and one value of the animation process.
    std::function<void(std::uint16_t item, std::int32_t, std::int32_t, std::int32_t, std::int32_t)> fire_frame;
    std::function<void(std::int32_t strength)> rumble;
    std::function<void(std::int32_t lost)> rumble_for;
    std::function<void(std::uint16_t npc)> restore_npc_activity;
    std::function<bool(std::uint16_t item, std::uint16_t event)> item_has_event;
    std::function<void(std::uint16_t item)> hatch_npc_egg;
    std::function<void(std::uint16_t item)> start_egg_hatcher;
    std::function<void(std::uint16_t npc)> npc_hit_reaction;
    std::function<void(std::uint16_t item)> drop_item;
    std::function<void(const std::string& text)> message;
    std::function<void(std::uint16_t item, std::int32_t x, std::int32_t y, std::int32_t z)> aim_at_item;
    std::function<void(std::uint16_t item)> update_reticle;
    std::function<void()> stop_auto_fire;
    // No raiser reads a result; a handler that returns one can still be installed.
    std::function<void(std::uint16_t, std::uint16_t, std::uint16_t)> hit_item;
    std::function<void()> autosave;
    std::function<void()> arm_autosave;
    std::function<void(std::uint16_t item, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t weapon)>
        impact;
    std::function<void(std::uint16_t item, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t direction,
                       std::int32_t kind)>
        flash;
    std::function<void(const Wound& wound)> wound;
    // The damage to apply to an item in place of the damage given.
    std::function<std::int32_t(std::uint16_t item, std::int32_t damage, std::int32_t weapon)> damage_scale;
    std::function<void(const ItemHit& hit)> item_hit;
    std::function<void(std::uint16_t item)> note_barrel;
    // Runs the event's function of the named script class; whether it ran.
    std::function<bool(std::string_view class_name, std::uint16_t event, std::uint16_t item, ByteSpan args)>
        class_event;
};

// Calls the hook when it is installed; otherwise returns the result type's zero value.
template <typename Result, typename... Params, typename... Args>
Result raise(const std::function<Result(Params...)>& hook, Args&&... args) {
    if (!hook) return Result();
    return hook(std::forward<Args>(args)...);
}

}  // namespace halvrost
