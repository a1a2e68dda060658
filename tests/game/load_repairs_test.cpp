// The repairs of a load: one saved item per repair rule, loaded, each checked for its flags, shape
// and frame and for the script the repair restarted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "sample-data/load_repair_data.h"
#include "sample-data/new_game_data.h"
#include "usecode/uc_machine.h"
#include "usecode/uc_process.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace halvrost {
namespace {

using testing::GameFolder;
namespace repair = sample::load_repair;

struct Script {
    std::uint16_t cls = 0;
    std::uint16_t event = 0;
    bool operator==(const Script&) const = default;
};

// The scripts started for the item: their class and the event whose function they stopped in,
// at its first instruction (a one-byte yield).
std::vector<Script> scripts_of(Game& game, std::uint16_t item) {
    std::vector<Script> found;
    const UsecodeClasses& classes = game.usecode().classes();
    for (const auto& process : game.kernel().processes()) {
        const auto* script = dynamic_cast<const UCProcess*>(process.get());
        if (!script || script->terminated || script->item != item) continue;
        for (const std::uint16_t event : {14, 16, 32, 33})
            if (classes.function_offset(script->class_id, event) + 1 == script->ip) found.push_back({script->class_id, event});
    }
    return found;
}

struct SavedItem {
    const char* rule;
    bool near;  // next to the player, so in view after the load; else far outside the view
    std::uint16_t shape;
    std::uint16_t frame;
    std::uint16_t flags;
    std::uint16_t quality;
    // After the load:
    std::uint16_t shape_after;
    std::uint16_t frame_after;
    std::uint16_t flags_after;
    std::vector<Script> scripts;
};

TEST(LoadRepairs, EachRuleRepairsItsItem) {
    // Bit 0x2000 is the saved in-view bit; the load clears it and sets it again for what the
    // camera shows.
    constexpr std::uint16_t mid = 0x1000, seen = item_flag::in_view, transient = 0x0080, other = 0x0400;
    const std::uint16_t hover_class = repair::hover_class, spider_class = repair::spider_class;
    const SavedItem items[] = {
        {"stale bit", false, 264, 0, 0x0004 | other, 0, 264, 0, other, {}},
        {"half-open door", false, 1275, 3, mid | other, 0, 937, 0, other, {}},
        {"half-open door, other way", false, 1298, 3, mid, 0, 937, 1, 0, {}},
        {"keypad", false, repair::keypad, 0, mid, 0, repair::keypad, 0, 0, {}},
        {"laser in view", true, repair::laser, 2, mid, 0, repair::laser, 2, seen, {{repair::laser, 32}}},
        {"laser out of view", false, repair::laser, 1, mid | seen, 0, repair::laser, 1, 0, {}},
        {"laser off for good", true, repair::laser, 4, mid, 0, repair::laser, 4, mid | seen, {}},
        {"timer", false, repair::timer, 0, mid, 0, repair::timer, 0, mid, {{repair::timer, 32}}},
        {"rolling ball", false, repair::rolling, 0, mid, 0, repair::rolling, 0, mid, {{repair::rolling, 33}}},
        {"hover", false, repair::hover, 0, mid, 0, repair::hover, 0, mid, {{hover_class, 33}}},
        {"unknown class", false, repair::plain, 0, mid, 0x0101, repair::plain, 0, mid, {}},
        {"plain shape", false, 5, 0, mid, 0, 5, 0, 0, {}},
        {"no class, quality", false, 2, 0, mid, 0x0101, 2, 0, 0, {}},
        {"no class, no quality", false, 2, 0, mid, 0x0100, 2, 0, mid, {}},
        {"guard seen at the save", false, repair::guard, 0, seen, 0, repair::guard, 0, 0, {{repair::guard, 16}}},
        {"guard not seen", false, repair::guard, 0, 0, 0, repair::guard, 0, 0, {}},
        {"rebuilding spider", false, 1412, 5, transient, 0, 1376, 0, transient, {{spider_class, 32}}},
        {"spider done", false, 1412, 5, 0, 0, 1412, 5, 0, {}},
    };
    const GameFolder folder;
    const auto game = folder.make_started_game();
    World& world = game->world();
    constexpr std::int32_t far_x = 14000, far_y = 2000;
    std::vector<std::uint16_t> ids;
    for (const SavedItem& item : items) {
        const std::uint16_t id = world.create_item(item.shape, 0);
        ASSERT_NE(id, 0) << item.rule;
        const auto k = static_cast<std::int32_t>(ids.size());
        if (item.near)
            world.place_held(sample::new_game::egg_x - 64, sample::new_game::egg_y - 32 * k, 0);
        else
            world.place_held(far_x, far_y + 64 * k, 0);
        Item& made = *world.find_item(id);
        made.frame = item.frame;
        made.flags = item.flags;
        made.quality = item.quality;
        ids.push_back(id);
    }
    // Only free items are repaired: the same plain shape inside a chest keeps its bit.
    const std::uint16_t chest = world.create_item(4, 0);
    world.place_held(far_x - 256, far_y, 0);
    const std::uint16_t inside = world.create_item(5, 0);
    world.find_item(inside)->flags = mid;
    world.put_held_front(chest);
    ASSERT_EQ(world.find_item(inside)->parent, chest);
    // A dead NPC that fell during its death action: the save caught it before the last frame.
    constexpr std::uint16_t npc = repair::dead_npc, direction = 3;
    world.insert_item(Item{.id = npc, .shape = repair::dead_actor, .frame = 0, .x = sample::new_game::egg_x + 64,
                           .y = sample::new_game::egg_y, .npc = npc, .map = sample::new_game::start_map});
    world.npcs[npc][npc_field::flags] |= npc_flag::dead;
    world.npcs[npc][npc_field::direction] = direction;
    world.set_npc_u16(npc, npc_field::action, repair::falling_dead_action);
    game->save(4);

    game->load_slot(4);
    for (std::size_t i = 0; i < std::size(items); ++i) {
        const SavedItem& expected = items[i];
        const Item* item = game->world().find_item(ids[i]);
        ASSERT_NE(item, nullptr) << expected.rule;
        EXPECT_EQ(item->shape, expected.shape_after) << expected.rule;
        EXPECT_EQ(item->frame, expected.frame_after) << expected.rule;
        EXPECT_EQ(item->flags & (mid | seen | transient | other | 0x0004), expected.flags_after) << expected.rule;
        EXPECT_EQ(scripts_of(*game, ids[i]), expected.scripts) << expected.rule;
    }
    EXPECT_EQ(game->world().find_item(inside)->flags & mid, mid);
    const Item& dead = *game->world().find_item(npc);
    // The action has 8 directions: the NPC's direction 3 of 16 is its direction 1.
    EXPECT_EQ(dead.frame, repair::first_death_frame + 2 * (direction / 2) + 1);
    EXPECT_TRUE(dead.has(item_flag::flipped));
    EXPECT_EQ(game->world().npcs[npc][npc_field::byte16], 1);
    EXPECT_EQ(scripts_of(*game, npc), (std::vector<Script>{{static_cast<std::uint16_t>(2048 + npc), 14}}));
    EXPECT_EQ(game->world().check_invariants(), "");
}

}  // namespace
}  // namespace halvrost
