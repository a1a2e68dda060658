/*
 * Picks the action number to play for a requested action, given the actor and what it holds.
 * Actors other than the player keep some actions as asked. An actor on map 40 uses the unarmed
 * table. An actor whose active item is a weapon not marked small uses the large-weapon table, and
 * for the player two fire actions are replaced when the weapon's overlay shape is one of
 * heavy_overlays.
 */
#include "world/anim/weapon_action.h"

#include <array>
#include <span>
#include <utility>

#include "gamedata/weapon_tables.h"
#include "world/anim/action_numbers.h"
#include "world/world.h"

namespace halvrost {

namespace {

using ActionPair = std::pair<std::uint16_t, std::uint16_t>;

constexpr std::uint8_t unarmed_map = 40;
constexpr std::array<ActionPair, 6> unarmed_actions{{{4, 37}, {7, 12}, {8, 13}, {11, 16}, {42, 43}, {46, 47}}};
constexpr std::array<ActionPair, 13> large_weapon_actions{{{4, 37}, {11, 16}, {7, 12}, {8, 13}, {46, 47},
                                                            {42, 43}, {10, 15}, {48, 49}, {3, 49}, {34, 35},
                                                            {39, 25}, {36, 44}, {2, 45}}};
// The avatar fires weapons of these overlays with their own actions.
constexpr std::array<std::uint16_t, 2> heavy_overlays{878, 827};
constexpr ActionPair heavy_fire{8, 54};
constexpr ActionPair heavy_crouched_fire{42, 50};

// Linear search, first match wins; e.g. 11 becomes 16 in either table, while 5, listed in neither,
// comes back as 5.
std::uint16_t mapped(std::uint16_t action, std::span<const ActionPair> table) {
    for (const auto& [from, to] : table)
        if (from == action) return to;
    return action;
}

bool heavy_overlay(std::uint16_t weapon_shape) {
    const std::uint16_t overlay = weapon_overlay_shape(weapon_shape);
    return overlay == heavy_overlays[0] || overlay == heavy_overlays[1];
}

}  // namespace

std::uint16_t weapon_action(const World& world, std::uint16_t item, std::uint16_t action) {
    // This return comes before both tables, so non-player actors keep 4, 11, 7, 8, 36 and 2 even
    // on map 40 or with a large weapon; the player reaches the tables for these too.
    if (item != item_id::player) {
        if (action::one_of(action, {4, 11, 7, 8, 36, 2})) return action;
        if (action == action::holster_to_stance) return action::ready_stance;
    }
    const Item* actor = world.find_item(item);
    if (actor && actor->map == unarmed_map) return mapped(action, unarmed_actions);

    const Item* weapon = world.find_item(world.npc_active_item(item));
    // A missing active item, or a weapon whose small_weapon entry is nonzero, leaves the action as
    // asked.
    if (!weapon || find_weapon(weapon->shape).small_weapon != 0) return action;
    // Checked before the large table, so the player's heavy-overlay weapons play 54 for 8 and 50
    // for 42 instead of the table's 13 and 43.
    if (item == item_id::player && heavy_overlay(weapon->shape)) {
        for (const ActionPair& heavy : {heavy_fire, heavy_crouched_fire})
            if (action == heavy.first) return heavy.second;
    }
    return mapped(action, large_weapon_actions);
}

}  // namespace halvrost
