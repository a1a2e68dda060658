/*
 * Works out how the shop shows and limits an item shape, using the World's shape families and the
 * weapon rule tables. icon_shape picks the screen shape of the picture, and three lookups give an
 * optional frame and name each: the weapon rules, the special item and explosive icon tables, and
 * the ammunition table. shop_item_look merges those results. owned_count and player_credits read
 * the player's inventory through find_in_inventory followed by find_item, and purchase_cap chooses
 * a cap by shape and family.
 */
#include "ui/shop_items.h"

#include <algorithm>
#include <array>
#include <span>

#include "gamedata/languages.h"
#include "gamedata/type_flags.h"
#include "gamedata/weapon_tables.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::int32_t large_cap = 20;
constexpr std::int32_t weapon_cap = 1;
constexpr std::int32_t small_cap = 10;

// The icon picture by shape, then by family.
std::optional<std::uint16_t> icon_shape(const World& world, std::uint16_t shape) {
    // The keycard and credits shapes are checked before any family lookup, so their pictures do
    // not depend on the family table. Credits use the weapon icons.
    if (shape == shop_shape::keycard) return shop_shape::item_icons;
    if (shape == shop_shape::credits) return shop_shape::weapon_icons;
    switch (world.shape_family(shape)) {
        case family::weapon: return shop_shape::weapon_icons;
        case family::ammunition:
        case family::usable_item: return shop_shape::item_icons;
        case family::inventory_item: return shop_shape::grenade_icons;
        // Any other family gives none, which makes shop_item_look return none and the shop draw no
        // entry details.
        default: return std::nullopt;
    }
}

// The icon frame and name of the shape in one table, when the table has it.
struct TableEntry {
    std::uint16_t icon_frame = 0;
    const char* name = "";
};

// The first record whose shape matches wins. Its name goes through translate, unlike weapon names.
std::optional<TableEntry> in_icon_table(std::span<const IconItem> table, std::uint16_t shape) {
    const auto it = std::ranges::find(table, shape, &IconItem::shape);
    if (it == table.end()) return std::nullopt;
    return TableEntry{it->icon_frame, translate(it->name)};
}

std::optional<TableEntry> in_weapons(std::uint16_t shape) {
    // A shape whose weapon_index is 0 counts as absent from the weapon rules.
    if (weapon_index(shape) == 0) return std::nullopt;
    return TableEntry{weapon_icon_frame(shape), weapon_name(shape)};
}

std::optional<TableEntry> in_ammunition(std::uint16_t shape) {
    // Record 0 of the ammunition table stands for no clip.
    const std::span<const AmmoInfo> table = ammo_table().subspan(1);
    const auto it = std::ranges::find(table, shape, &AmmoInfo::clip_shape);
    if (it == table.end()) return std::nullopt;
    return TableEntry{it->icon_frame, translate(it->name)};
}

}  // namespace

std::optional<ShopItemLook> shop_item_look(const World& world, std::uint16_t shape) {
    const std::optional<std::uint16_t> picture = icon_shape(world, shape);
    // Shape 0 is rejected even when its family has a picture.
    if (!picture || shape == 0) return std::nullopt;
    // Weapons, special items, explosives, ammunition: the name from the first table that has the
    // shape, the frame from the first that gives a non-zero one.
    const std::array<std::optional<TableEntry>, 4> found{in_weapons(shape), in_icon_table(special_item_table(), shape),
                                                         in_icon_table(explosive_table(), shape), in_ammunition(shape)};
    // The frame starts at 0 and the name at "", and a look with neither is still returned.
    ShopItemLook look{.icon_shape = *picture};
    bool named = false;
    // Example: a shape found by in_weapons with frame 0 and by the explosive table with frame 7
    // takes its name from the weapon rules and frame 7 from the explosive table.
    for (const std::optional<TableEntry>& entry : found) {
        if (!entry) continue;
        if (!named) look.name = entry->name;
        named = true;
        if (look.icon_frame == 0) look.icon_frame = entry->icon_frame;
    }
    return look;
}

std::int32_t owned_count(const World& world, std::uint16_t shape) {
    // Null when the player carries none of the shape, giving 0.
    const Item* item = world.find_item(world.find_in_inventory(shape));
    if (!item) return 0;
    // A weapon counts as 1 whatever its quality.
    if (world.shape_family(shape) == family::weapon) return 1;
    return item->quality;
}

std::int32_t purchase_cap(const World& world, std::uint16_t shape) {
    const unsigned shape_family = world.shape_family(shape);
    // The spider bomb is checked by shape, so it gets the large cap whatever its family.
    if (shape == shop_shape::spider_bomb || shape_family == family::ammunition) return large_cap;
    return shape_family == family::weapon ? weapon_cap : small_cap;
}

std::int32_t player_credits(const World& world) {
    const Item* purse = world.find_item(world.find_in_inventory(shop_shape::credits));
    return purse ? purse->quality : 0;
}

}  // namespace halvrost
