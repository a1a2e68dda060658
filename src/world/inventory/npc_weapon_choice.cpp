// The hardest difficulty's weapons of NPCs, drawn by shape.
#include <algorithm>
#include <array>

#include "gamedata/random.h"
#include "world/inventory/npc_weapons.h"
#include "world/world.h"

namespace halvrost {

namespace {

// A draw of random_mod(choices): any result but 0 gives `usual`, 0 gives `rare`.
struct ShapeWeapons {
    std::uint16_t shape = 0;
    std::uint16_t choices = 0;
    std::uint32_t usual = 0;
    std::uint32_t rare = 0;
};

constexpr std::array<ShapeWeapons, 13> shape_weapons{{
    {436, 4, 9, 13},
    {715, 2, 7, 3},
    {765, 4, 3, 12},
    {793, 4, 3, 12},
    {824, 3, 7, 5},
    {881, 3, 10, 9},
    {899, 3, 7, 10},
    {900, 3, 10, 5},
    {901, 4, 9, 8},
    {940, 2, 13, 9},
    {1233, 2, 11, 4},
    {1254, 3, 11, 5},
    {1320, 3, 8, 9},
}};

constexpr std::uint32_t default_weapon = 7;

}  // namespace

std::uint32_t npc_weapon_for_shape(World& world, std::uint16_t shape) {
    const auto row = std::ranges::find(shape_weapons, shape, &ShapeWeapons::shape);
    if (row == shape_weapons.end()) return default_weapon;
    return random_mod(world.random_state, row->choices) != 0 ? row->usual : row->rare;
}

}  // namespace halvrost
