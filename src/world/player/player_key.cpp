/*
 * Dispatches the player's game key codes after the other key handlers have declined them. A
 * running item search takes every code first. Next, Ctrl+D drops the active weapon. Finally, a
 * code between 'B' and 'w' is folded to upper case and looked up in a fixed letter table whose
 * entries pair a precondition with an action on the World. A letter found in the table returns
 * true even when its precondition fails.
 */
#include "world/player/player_key.h"

#include <algorithm>

#include "gamedata/languages.h"
#include "world/fast_area.h"
#include "world/player/consume_item.h"
#include "world/player/inventory_cycling.h"
#include "world/player/player_shapes.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::uint16_t avatar = item_id::player;
// This is the half-side of the square searched around the avatar, and each edge is clamped to
// 0..max_world_xy.
constexpr std::int32_t beacon_reach = 2048;
// Both bounds are inclusive, so every lower-case table letter ('b'..'w') falls inside the range.
constexpr std::uint32_t first_table_code = 'B';
constexpr std::uint32_t last_table_code = 'w';

bool never_consumed(std::uint16_t shape) {
    // Covers the link device and shapes 1325 through 1328.
    return shape == player_shape::link_device ||
           (shape >= player_shape::first_unconsumed && shape <= player_shape::last_unconsumed);
}

// B: the use event of every beacon within reach of the avatar, in the area search's order.
void use_beacons(World& world) {
    const Item* player = world.find_item(avatar);
    if (!player) return;
    const auto clamp = [](std::int32_t v) { return std::clamp(v, 0, max_world_xy); };
    const std::vector<std::uint16_t> near =
        world.items_in_area(clamp(player->x - beacon_reach), clamp(player->y - beacon_reach),
                            clamp(player->x + beacon_reach), clamp(player->y + beacon_reach));
    for (std::uint16_t id : near) {
        const Item* item = world.find_item(id);  // an earlier use may have changed it
        if (item && item->shape == player_shape::beacon) world.use_item(id);
    }
}

// U: uses the item in the selected slot and consumes one of it.
void use_selected_item(World& world) {
    const std::uint16_t slot = world.npc_u16(avatar, npc_field::item_slot);
    // Slot 0 and slots at or past inventory_slot_count hold no usable selection.
    if (slot < 1 || slot >= inventory_slot_count) return;
    const std::uint16_t id = world.npc_slot_item(avatar, slot);
    const Item* item = world.find_item(id);
    if (!item || item->shape == player_shape::credits) return;
    // The shape is copied before use_item, so the consume test uses the shape the item had when it
    // was used.
    const std::uint16_t shape = item->shape;
    world.use_item(id);
    // The selection moves on only when consume_item reports true.
    if (!never_consumed(shape) && consume_item(world, id)) select_next_item(world);
}

void toggle_reticle(World& world) {
    world.reticle_on = world.reticle_on != 0 ? 0 : 1;
    // The message is sent only if a message hook is set; the toggle happens either way.
    if (world.hooks.message)
        world.hooks.message(translate(world.reticle_on ? "TARGETING RETICLE ACTIVE." : "TARGETING RETICLE INACTIVE."));
}

// Ctrl+D: puts the avatar's active weapon down at its feet after switching to the next one.
void drop_weapon(Kernel& kernel, World& world, const AnimDat& anim) {
    // Acts only while the avatar itself is the controlled NPC and the player can act.
    if (world.controlled_npc != avatar || !world.player_can_act()) return;
    const std::uint16_t weapon = world.npc_active_item(avatar);
    const Item* item = world.find_item(weapon);
    // Below difficulty 2 the starter weapon cannot be dropped.
    if (!item || (item->shape == player_shape::starter_weapon && world.difficulty < 2)) return;
    // The next weapon is selected before the take. The avatar's position is read afterwards and
    // passed to place_held after take_item.
    select_next_weapon(kernel, world, anim);
    const Item* player = world.find_item(avatar);
    if (!player) return;
    const WorldPosition at{player->x, player->y, player->z};
    world.take_item(weapon);
    world.place_held(at.x, at.y, at.z);
}

void start_search(World& world, bool take_all) {
    // script_flag is cleared before each search start, in both browse and take-all mode.
    world.script_flag = 0;
    world.start_item_search(take_all);
}

// What a letter key needs before it acts; unmet, the key is still handled.
enum class Need { nothing, can_act, unlocked };  // unlocked: can act and input not locked

struct LetterKey {
    char letter;  // upper case; the lower-case code does the same
    Need need;
    void (*act)(Kernel&, World&, const AnimDat&);
};

// The table is searched linearly by letter. The 'W' entry passes select_next_weapon directly
// because it already has the entry's signature.
constexpr LetterKey letter_keys[] = {
    {'B', Need::can_act, [](Kernel&, World& w, const AnimDat&) { use_beacons(w); }},
    {'E', Need::unlocked, [](Kernel&, World& w, const AnimDat&) { use_inventory_shape(w, player_shape::energy_pack); }},
    {'G', Need::unlocked, [](Kernel&, World& w, const AnimDat&) { start_search(w, true); }},
    {'I', Need::can_act, [](Kernel&, World& w, const AnimDat&) { select_previous_item(w); }},
    {'M', Need::unlocked, [](Kernel&, World& w, const AnimDat&) { use_inventory_shape(w, player_shape::medikit); }},
    {'O', Need::can_act, [](Kernel&, World& w, const AnimDat&) { select_next_item(w); }},
    {'Q', Need::can_act, [](Kernel&, World& w, const AnimDat&) { select_previous_weapon(w); }},
    {'R', Need::nothing, [](Kernel&, World& w, const AnimDat&) { toggle_reticle(w); }},
    {'S', Need::unlocked, [](Kernel&, World& w, const AnimDat&) { start_search(w, false); }},
    {'U', Need::can_act, [](Kernel&, World& w, const AnimDat&) { use_selected_item(w); }},
    {'W', Need::can_act, select_next_weapon},
};

bool need_met(const World& world, Need need) {
    switch (need) {
    case Need::nothing: return true;
    case Need::can_act: return world.player_can_act();
    case Need::unlocked: return world.player_can_act() && world.input_locked == 0;
    }
    // Reached only by a value outside the three enumerators.
    return false;
}

// The letter keys; false for a code without an action.
bool letter_key(Kernel& kernel, World& world, const AnimDat& anim, std::uint32_t code) {
    // Codes from 'a' up are shifted down by 32: 'u' (117) becomes 'U' (85). A code in range but
    // missing from the table, such as 'a' or '[', gives false.
    const std::uint32_t letter = code >= 'a' ? code - ('a' - 'A') : code;
    const auto* entry =
        std::ranges::find(letter_keys, letter, [](const LetterKey& k) { return static_cast<std::uint32_t>(k.letter); });
    if (entry == std::end(letter_keys)) return false;
    if (need_met(world, entry->need)) entry->act(kernel, world, anim);
    return true;
}

}  // namespace

bool player_key(Kernel& kernel, World& world, const AnimDat& anim, std::uint32_t code) {
    if (world.search_active) {
        // In take-all mode, while the player can act, the code is swallowed without reaching
        // search_key. Either way it is reported as handled.
        if (world.search_take_all == 0 || !world.player_can_act()) world.search_key(code);
        return true;
    }
    // This test comes after the search check, so Ctrl+D during a search goes to search_key, which
    // ignores it.
    if (code == game_key::ctrl_d) {
        drop_weapon(kernel, world, anim);
        return true;
    }
    // Any code outside 'B'..'w', including every 0x100 and 0x400 code other than Ctrl+D, is left
    // for no one and gives false.
    if (code < first_table_code || code > last_table_code) return false;
    return letter_key(kernel, world, anim, code);
}

}  // namespace halvrost
