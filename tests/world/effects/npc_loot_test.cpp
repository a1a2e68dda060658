// The loot of a dead NPC: its weapons and the "NPCDEATH" class's container, scattered around the
// body at once or on its death animation's event.
#include <algorithm>

#include "effects_fixture.h"
#include "world/explosions.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

constexpr std::uint16_t living = sample::collision_shape::actor;
// A corpse shape whose death animation has no event frame, unlike sample::event_corpse.
constexpr std::uint16_t plain_corpse = 1423;
// Shape 5 counts as a weapon and gets scattered. The clip in shape 12 does not, and it stays in
// the inventory.
constexpr std::uint16_t weapon = 5, clip = 12;

class NpcLootTest : public EffectsTest {
protected:
    // remainsloot must be non-zero for any loot to drop. The hook stands in for the NPCDEATH
    // class: it checks the call, then makes one clip and puts it in the container passed in its
    // arguments.
    NpcLootTest() {
        world.remainsloot = 1;
        world.install_hooks([this](WorldHooks& hooks) {
            hooks.class_event = [this](std::string_view name, std::uint16_t event, std::uint16_t npc, ByteSpan args) {
                ++class_events;
                EXPECT_EQ(name, "NPCDEATH");
                EXPECT_EQ(event, 34);
                // When the call is made, the NPC still has its living shape; the corpse shape is
                // set afterwards.
                EXPECT_EQ(world.find_item(npc)->shape, living);  // the living shape for the call
                // Reads the first two argument bytes low byte first, so bytes 0x34 and 0x12 give
                // container 0x1234.
                const auto container = static_cast<std::uint16_t>(args[0] | args[1] << 8);
                loot = world.create_item(clip, 0);
                world.put_held_front(container);
                return true;
            };
        });
    }

    // A dead NPC in the corpse shape carrying a weapon and a clip.
    std::uint16_t dead_npc(std::uint16_t corpse, std::uint16_t id = 40) {
        // Placed with 0 hit points and flagged dead. The weapon goes in inventory slot 1 and the
        // clip in slot 6.
        const std::uint16_t npc = place_npc(id, corpse, open, 0);
        world.npcs[npc][npc_field::flags] |= npc_flag::dead;
        weapon_item = world.create_item(weapon, 0);
        world.set_inventory_slot(npc, 1, weapon_item);
        carried_clip = world.create_item(clip, 0);
        world.set_inventory_slot(npc, 6, carried_clip);
        return npc;
    }

    WorldPosition position(std::uint16_t id) const {
        const Item* item = world.find_item(id);
        // Gives {-1, -1, -1} for a missing or contained item, so a comparison against any map
        // position fails.
        return item && !item->has(item_flag::contained) ? WorldPosition{item->x, item->y, item->z} : WorldPosition{-1, -1, -1};
    }

    int class_events = 0;
    std::uint16_t loot = 0, weapon_item = 0, carried_clip = 0;
};

TEST_F(NpcLootTest, WithoutEventFramesWeaponsAndLootAreScatteredAtOnce) {
    const std::uint16_t npc = dead_npc(plain_corpse);
    kill_npc(kernel, world, anim, npc, living);
    EXPECT_EQ(class_events, 1);
    EXPECT_EQ(world.find_item(npc)->shape, plain_corpse);
    // The scatter tries offsets in turn around the body: the weapon takes (32, 0) and the loot
    // takes the next one, (0, 32).
    EXPECT_EQ(position(weapon_item), (WorldPosition{open.x + 32, open.y, 0}));
    EXPECT_EQ(position(loot), (WorldPosition{open.x, open.y + 32, 0}));
    EXPECT_TRUE(world.find_item(carried_clip)->has(item_flag::contained));  // not a weapon: it stays
    EXPECT_FALSE(world.pending_deaths.contains(npc));
}

TEST_F(NpcLootTest, RefusedOffsetsAreUsedUp) {
    // The wall refuses (0, 32) for the clip, so the loot moves on to (-32, 0). The weapon's (32,
    // 0) is not offered again.
    place(sample::collision_shape::wall, {open.x + 8, open.y + 40, 0});  // blocks (0, 32) for the solid clip
    const std::uint16_t npc = dead_npc(plain_corpse);
    kill_npc(kernel, world, anim, npc, living);
    EXPECT_EQ(position(weapon_item), (WorldPosition{open.x + 32, open.y, 0}));
    EXPECT_EQ(position(loot), (WorldPosition{open.x - 32, open.y, 0}));
}

TEST_F(NpcLootTest, AnEventFrameInTheCorpseAnimationDefersTheLootToTheDeathEvent) {
    const std::uint16_t npc = dead_npc(sample::event_corpse);
    kill_npc(kernel, world, anim, npc, living);
    EXPECT_EQ(class_events, 0);
    // The entry records the living shape, which is needed later for the NPCDEATH call.
    EXPECT_EQ(world.pending_deaths.at(npc), living);
    npc_death_event(kernel, world, npc);
    EXPECT_EQ(class_events, 1);
    EXPECT_EQ(position(weapon_item), (WorldPosition{open.x + 32, open.y, 0}));
    // The first event removes the pending entry, so a second event does nothing.
    npc_death_event(kernel, world, npc);  // taken once
    EXPECT_EQ(class_events, 1);
}

TEST_F(NpcLootTest, NothingIsScatteredWithoutALootSettingOrACorpse) {
    struct Case {
        const char* name;
        std::uint8_t remainsloot;
        std::uint16_t corpse, living_shape;
    } cases[] = {
        {"remainsloot off", 0, plain_corpse, living},
        {"body not a corpse", 1, 4, 13},
        {"living shape a corpse", 1, plain_corpse, 1436},
    };
    for (const Case& c : cases) {
        world.remainsloot = c.remainsloot;
        // The id is 41 plus the case index, giving ids 41, 42 and 43, so each case gets a new NPC.
        const std::uint16_t npc = dead_npc(c.corpse, static_cast<std::uint16_t>(41 + (&c - cases)));
        kill_npc(kernel, world, anim, npc, c.living_shape);
        EXPECT_EQ(class_events, 0) << c.name;
        EXPECT_TRUE(world.find_item(weapon_item)->has(item_flag::contained)) << c.name;
        EXPECT_FALSE(world.pending_deaths.contains(npc)) << c.name;
    }
}

}  // namespace
}  // namespace halvrost::testing
