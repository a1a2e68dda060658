// The player's item search: a short list of the takeable or usable items around the avatar,
// nearest first, that the player steps through (browse) or takes one per tick (take-all).
#include <algorithm>
#include <cstdlib>

#include "gamedata/weapon_tables.h"
#include "world/player/player_key.h"
#include "world/player/player_shapes.h"
#include "world/world.h"

namespace halvrost {

namespace {

// The distance is the larger of the x and y gaps between the two footprint corners, so the search
// covers a square, not a circle.
constexpr std::int32_t search_reach = 128;  // largest x or y distance, exclusive
// Example: an avatar at z 40 is offered items with z from 17 through 119.
constexpr std::int32_t search_below = 24;   // z range around the avatar's, both ends exclusive
constexpr std::int32_t search_above = 80;
// Keys arrive as character codes, so each letter is matched in both cases.
constexpr std::uint32_t comma = ',', less = '<', period = '.', greater = '>', upper_s = 'S', lower_s = 's';
constexpr std::uint32_t upper_u = 'U', lower_u = 'u';
constexpr std::int32_t empty_sound_volume = 64, empty_sound_value = 255, empty_sound_group = 0;

struct SearchPoint {
    std::int16_t x = 0, y = 0;
};

// The corner of the item's footprint, in 16 bits as the distance rule takes it.
SearchPoint reference_point(const World& world, const Item& item) {
    // Without shape info the footprint counts as zero and the item's own position is used.
    // Example: x 1000 with footprint_x 4 gives 968.
    const ShapeInfo* info = world.shape_info(item.shape);
    const std::int32_t fx = info ? info->footprint_x : 0;
    const std::int32_t fy = info ? info->footprint_y : 0;
    return {static_cast<std::int16_t>(item.x - 8 * fx), static_cast<std::int16_t>(item.y - 8 * fy)};
}

bool searchable_shape(const World& world, std::uint16_t shape) {
    const unsigned fam = world.shape_family(shape);
    return shape == player_shape::credits || (fam >= family::weapon && fam <= family::usable_item) ||
           world.shape_has(shape, shape_flag::near_avatar_search);
}

// The shape test comes last, after the cheaper field tests.
bool searchable_item(const World& world, const Item& item, std::int32_t avatar_z) {
    return item.effect == 0 && item.z != removed_z && !item.has(item_flag::contained) &&
           !item.has(search_hidden_flag) && item.z > avatar_z - search_below && item.z < avatar_z + search_above &&
           searchable_shape(world, item.shape);
}

struct Candidate {
    std::uint16_t id = 0;
    std::int32_t distance = 0;
};

}  // namespace

void World::start_item_search(bool take_all) {
    // All per-search state is reset before the avatar is looked up. A missing avatar leaves an
    // empty list with index -1.
    search_take_all = take_all ? 1 : 0;
    search_items.clear();
    search_taken = 0;
    search_index = -1;
    const Item* avatar = find_item(item_id::player);
    if (!avatar) return;
    const SearchPoint origin = reference_point(*this, *avatar);
    const std::int32_t avatar_z = avatar->z;
    std::vector<Candidate> found;
    // Only ids below first_runtime are scanned, so runtime-created items are never offered.
    for (std::uint32_t id = item_id::first_item; id < item_id::first_runtime; ++id) {
        const Item* item = find_item(static_cast<std::uint16_t>(id));
        if (!item || !searchable_item(*this, *item, avatar_z)) continue;
        const SearchPoint at = reference_point(*this, *item);
        const std::int32_t distance = std::max(std::abs(at.x - origin.x), std::abs(at.y - origin.y));
        if (distance < search_reach) found.push_back({item->id, distance});
    }
    // A stable sort keeps ties in ascending id order.
    std::ranges::stable_sort(found, {}, &Candidate::distance);
    for (const Candidate& c : found) search_items.push_back(c.id);
    // An empty result closes the search and take-all mode, and plays the empty sound only when an
    // audio sound manager exists.
    if (search_items.empty()) {
        search_take_all = 0;
        search_active = 0;
        if (SoundManager* effects = audio ? audio->sound_manager() : nullptr)
            effects->play(search_empty_sound, empty_sound_volume, empty_sound_value, empty_sound_group);
        return;
    }
    search_index = 0;
    search_active = 1;
}

std::uint16_t World::search_current() const {
    // Returns 0 when the search is inactive, the index is out of range, or the listed item no
    // longer exists.
    if (!search_active || search_index < 0 || static_cast<std::size_t>(search_index) >= search_items.size()) return 0;
    const std::uint16_t id = search_items[static_cast<std::size_t>(search_index)];
    return find_item(id) ? id : 0;
}

void World::search_key(std::uint32_t code) {
    if (!search_active) return;
    const auto size = static_cast<std::int32_t>(search_items.size());
    // Escape and the arrows skip to the next entry in take-all mode and close a browse.
    switch (code) {
    case game_key::enter:
    case game_key::space:
    case game_key::insert: take_search_item(); return;
    case game_key::escape:
    case game_key::up:
    case game_key::left:
    case game_key::right:
    case game_key::down:
        search_taken = 0;
        if (search_take_all) search_advance();
        else search_active = 0;
        return;
    case comma:
    case less:
        search_taken = 0;
        if (size == 0) return;
        // Stepping back wraps: with 3 entries, index 0 (or -1) goes to 2.
        search_index = search_index <= 0 ? size - 1 : search_index - 1;
        return;
    case period:
    case greater:
    case upper_s:
    case lower_s:
        if (size == 0) return;
        search_taken = 0;
        // Past the end, take-all mode ends the whole search while a browse wraps to entry 0.
        if (++search_index < size) return;
        if (search_take_all) {
            search_take_all = 0;
            search_active = 0;
        } else {
            search_index = 0;
        }
        return;
    case upper_u:
    case lower_u: {
        const std::uint16_t id = search_current();
        if (id == 0) return;
        // The item is used only when item_index of its shape is 0. The take then finishes with
        // nothing recorded, so nothing is given.
        if (item_index(find_item(id)->shape) == 0) use_item(id);
        search_taken = 0;
        finish_search_take();
        return;
    }
    default: return;
    }
}

void World::take_search_item() {
    std::uint16_t id = search_current();
    // Items flagged near_avatar_search are used in place rather than given, and id becomes 0 so
    // nothing is recorded or given.
    if (const Item* item = find_item(id); item && shape_has(item->shape, shape_flag::near_avatar_search)) {
        use_item(id);
        id = 0;
    }
    search_taken = id;
    // A browse closes before the give. Take-all mode stays open and moves on.
    if (!search_take_all) search_active = 0;
    if (id != 0) give_item(id, true);
    if (search_take_all) search_advance();
}

void World::search_advance() {
    if (search_items.empty()) return;
    search_taken = 0;
    // Example: with 2 entries, index 1 becomes -1. Then take-all mode clears its flag, so
    // finish_search_take closes the search and gives nothing, because search_taken was just
    // zeroed.
    if (search_index >= 0)
        search_index = search_index + 1 < static_cast<std::int32_t>(search_items.size()) ? search_index + 1 : -1;
    if (search_index >= 0) return;
    if (search_take_all) {
        search_take_all = 0;
        finish_search_take();
    } else {
        search_index = 0;
    }
}

void World::finish_search_take() {
    if (!search_take_all) search_active = 0;
    // Gives the recorded item, if any, then advances only while take-all mode still holds.
    if (search_taken != 0) give_item(search_taken, true);
    if (search_take_all) search_advance();
}

// Runs once per tick and takes at most one entry per call.
void World::take_all_step() {
    if (!search_active) return;
    if (search_items.empty()) {
        stop_item_search();
        return;
    }
    const auto size = static_cast<std::int32_t>(search_items.size());
    // Does nothing in browse mode or when the index is out of range.
    if (!search_take_all || search_index < 0 || search_index >= size) return;
    // An entry whose item has gone is passed over: waiting for it would stall the search for good.
    if (const std::uint16_t id = search_items[static_cast<std::size_t>(search_index)]; id != 0 && find_item(id)) {
        search_taken = id;
        give_item(id, true);
    }
    // If take-all mode or the list no longer holds after the give, the step stops without moving
    // the index.
    if (!search_take_all || search_items.empty()) return;
    search_taken = 0;
    if (++search_index < static_cast<std::int32_t>(search_items.size())) return;
    // The flag is cleared first so that finish_search_take closes the search instead of advancing
    // again.
    search_take_all = 0;
    finish_search_take();
}

void World::stop_item_search() {
    // The list and index are kept. The next start_item_search clears them.
    search_taken = 0;
    search_take_all = 0;
    search_active = 0;
}

}  // namespace halvrost
