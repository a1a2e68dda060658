/*
 * Tests the monster-egg helpers. make_monster_egg builds an egg of shape 0x24F that holds one
 * contained NPC template item. read_monster_egg reads NpcSettings back from the egg's own bytes
 * and from that template. write_monster_egg stores settings into the egg's map and npc bytes, and
 * gives an empty egg a template. The second test reads once and then writes twice to the same egg,
 * so each later expectation depends on the write before it.
 */
#include "editor/monster_eggs.h"

#include <gtest/gtest.h>

namespace halvrost::editor {
namespace {

TEST(EditorMonsterEggs, NewEggHoldsItsTemplate) {
    // The reads below show where the last two arguments go: 8 becomes starting_activity and 12
    // becomes type.
    const MapItem egg = make_monster_egg(100, 200, 8, 12);
    EXPECT_EQ(egg.shape, 0x24F);
    EXPECT_EQ(egg.npc, 0);
    EXPECT_EQ(egg.map, 0);
    ASSERT_EQ(egg.contents.size(), 1u);
    const MapItem& npc = egg.contents[0];
    EXPECT_EQ(npc.shape, 0x002);
    EXPECT_EQ(npc.x, 1);
    EXPECT_EQ(npc.flags, gen::map_item_flag::contained);
    EXPECT_NE(npc.id, egg.id);
    const NpcSettings read = read_monster_egg(egg);
    EXPECT_EQ(read.type, 12);
    EXPECT_EQ(read.lowest_difficulty, 1);
    EXPECT_EQ(read.starting_activity, 8);
    EXPECT_EQ(read.activity_on_sight, 1);  // the template's quality low byte
    // The template's quality packs the starting activity into its high byte and the activity on
    // sight into its low byte: 0x08 << 8 | 0x01 = 0x0801.
    EXPECT_EQ(npc.quality, 0x0801);
    EXPECT_EQ(read.activity_when_shot, 5);
}

TEST(EditorMonsterEggs, EmptyEggReadsZeroAndGetsATemplateWhenWritten) {
    MapItem egg;
    egg.shape = 0x24F;
    egg.map = 0xFF;
    NpcSettings into;
    into.appears_when_near = true;
    // An egg with no contents reads zero for every field kept in the template. Fields that a
    // monster egg has no room for keep the values they had in into.
    NpcSettings settings = read_monster_egg(egg, into);
    EXPECT_EQ(settings.type, 0);
    EXPECT_EQ(settings.starting_activity, 0);
    EXPECT_EQ(settings.activity_on_sight, 0);
    EXPECT_EQ(settings.activity_when_shot, 0);
    // A map byte of 0xFF reads as lowest difficulty 4 and other_weapon true. After writing
    // difficulty 1, bits 0-1 are clear.
    EXPECT_EQ(settings.lowest_difficulty, 4);
    EXPECT_TRUE(settings.other_weapon);
    EXPECT_TRUE(settings.appears_when_near);  // no place in a monster egg: left as given

    settings.lowest_difficulty = 1;
    settings.other_weapon = false;
    settings.direction = 0x13;  // kept to four bits
    settings.record_0x12 = 5;
    write_monster_egg(egg, settings);
    EXPECT_EQ(egg.map, 0xF8);  // bits 0-1 cleared, 3-7 kept, bit 2 only with the other weapon
    // Low nibble is the direction cut to four bits (0x13 & 0xF = 3); high nibble is record_0x12 (5
    // << 4 = 0x50); together 0x53.
    EXPECT_EQ(egg.npc, 0x53);
    ASSERT_EQ(egg.contents.size(), 1u);
    EXPECT_EQ(egg.contents[0].x, 1);
    // The template created for an empty egg gets x 1 and flags 8.
    EXPECT_EQ(egg.contents[0].flags, 8);
    settings.other_weapon = true;
    // A second write with other_weapon set turns bit 2 on (0xF8 | 0x04 = 0xFC) and reuses the
    // existing template rather than adding another.
    write_monster_egg(egg, settings);
    EXPECT_EQ(egg.map, 0xFC);
    EXPECT_EQ(egg.contents.size(), 1u);
}

}  // namespace
}  // namespace halvrost::editor
