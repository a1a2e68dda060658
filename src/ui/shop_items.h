#pragma once
// What the shop knows of the items it sells: the icon and name each has in the weapon rules, how
// many the player owns, and how many the player may hold. Families are those of the World's
// ShapeInfo table; the player's items are NPC 1's inventory.

#include <cstdint>
#include <optional>

namespace halvrost {

class World;

namespace shop_shape {
inline constexpr std::uint16_t credits = 1261;
inline constexpr std::uint16_t keycard = 273;
inline constexpr std::uint16_t spider_bomb = 1376;
inline constexpr std::uint16_t weapon_icons = 3;  // screen shapes of the item pictures
inline constexpr std::uint16_t grenade_icons = 4;
inline constexpr std::uint16_t item_icons = 5;
}  // namespace shop_shape

// The family the credits item must have for the shop to write the credits back to it.
inline constexpr unsigned shop_credits_family = 1;

struct ShopItemLook {
    std::uint16_t icon_shape = 0;  // a screen shape
    std::uint16_t icon_frame = 0;
    const char* name = "";  // as the weapon rules give it (translated, except weapon names)
};

// The picture and name of an item on sale; none for a shape of a family the shop cannot show.
std::optional<ShopItemLook> shop_item_look(const World& world, std::uint16_t shape);

// How many of the shape the player owns: 0 without one, 1 for a weapon, else the item's quality.
std::int32_t owned_count(const World& world, std::uint16_t shape);

// Owned plus carted items of the shape must stay below this: 20 for spider bombs and ammunition,
// 1 for weapons, 10 for the rest.
std::int32_t purchase_cap(const World& world, std::uint16_t shape);

// The quality of the player's credits item, 0 without one.
std::int32_t player_credits(const World& world);

}  // namespace halvrost
