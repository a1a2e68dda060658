#pragma once
// The inventory world (the player standing in the open) with a kernel, the sample ANIM.DAT,
// sounds that log, and hooks that log script events and messages; keys go through player_key.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../fake_audio.h"
#include "../inventory/inventory_fixture.h"
#include "gamedata/anim_dat.h"
#include "sample-data/anim_dat_data.h"
#include "sample-data/player_keys_data.h"
#include "world/kernel.h"
#include "world/player/player_key.h"
#include "world/player/player_shapes.h"

namespace halvrost::testing {

class PlayerKeysTest : public InventoryTest {
protected:
    PlayerKeysTest() : anim(AnimDat::parse(sample::anim_dat_file(sample::sample_anim_actions()))) { attach(); }

    // Starts over with a new world holding only the player, for one case of a table.
    void fresh_world() {
        world = World(sample_shape_table());
        world.damage_table = sample::sample_damage_table();
        world.insert_item(Item{.id = item_id::player, .shape = inv_shape::actor, .npc = 1});
        world.move_item(item_id::player, player_x, player_y, 0);
        attach();
        log.clear();
        audio.calls.clear();
    }

    bool key(std::uint32_t code) { return player_key(kernel, world, anim, code); }

    // Item ids of the script's use events (event 1), in order.
    std::vector<std::uint16_t> used() const {
        std::vector<std::uint16_t> ids;
        for (const std::string& line : log)
            if (line.starts_with("event 1 ")) ids.push_back(static_cast<std::uint16_t>(std::stoi(line.substr(8))));
        return ids;
    }

    // A loose item whose footprint corner lies dx, dy from the player's, at height z.
    std::uint16_t near(std::uint16_t shape, std::int32_t dx, std::int32_t dy, std::int32_t z = 0) {
        const ShapeInfo* info = world.shape_info(shape);
        const std::int32_t fx = info ? 8 * info->footprint_x : 0, fy = info ? 8 * info->footprint_y : 0;
        return place_new(shape, player_x - 16 + fx + dx, player_y - 16 + fy + dy, z);
    }

    void attach() {
        log_hooks();
        world.install_hooks([this](WorldHooks& hooks) {
            hooks.message = [this](const std::string& text) { messages.push_back(text); };
        });
        world.audio = &audio;
    }

    Kernel kernel;
    AnimDat anim;
    FakeAudio audio;
    std::vector<std::string> messages;
};

}  // namespace halvrost::testing
