#pragma once
// A World over the sample shapes with the player (item 1, an actor of the container family)
// standing in the open, and helpers that fill its slots and place pickups beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "../world_fixture.h"
#include "sample-data/inventory_data.h"
#include "world/world.h"

namespace halvrost::testing {

namespace inv_shape = sample::inventory_shape;

inline constexpr std::int32_t player_x = 3000, player_y = 3000;

class InventoryTest : public WorldTest {
protected:
    InventoryTest() {
        world.insert_item(Item{.id = item_id::player, .shape = inv_shape::actor, .npc = 1});
        world.move_item(item_id::player, player_x, player_y, 0);
    }

    // A pickup lying beside the player.
    std::uint16_t pickup(std::uint16_t shape, std::uint16_t quality = 1) {
        const std::uint16_t id = place_new(shape, player_x + 64, player_y);
        world.find_item(id)->quality = quality;
        return id;
    }

    // An item put straight into a player slot with the quality.
    std::uint16_t held(std::uint16_t shape, std::uint16_t slot, std::uint16_t quality = 1) {
        const std::uint16_t id = pickup(shape, quality);
        EXPECT_TRUE(world.stow_item(id, slot));
        return id;
    }

    std::uint16_t slot_item(std::uint16_t slot, std::uint16_t npc = item_id::player) const {
        return world.npc_slot_item(npc, slot);
    }
    std::uint16_t player_u16(std::size_t field) const { return world.npc_u16(item_id::player, field); }
    bool lies_loose(std::uint16_t id) const {
        const Item* item = world.find_item(id);
        return item && item->parent == 0 && !item->has(item_flag::held) && !item->has(item_flag::contained);
    }
    int notices_in_use() const {
        return static_cast<int>(
            std::ranges::count_if(world.pickup_notices, [](const PickupNotice& n) { return n.text != nullptr; }));
    }
};

}  // namespace halvrost::testing
