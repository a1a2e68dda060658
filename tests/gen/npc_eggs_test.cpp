/*
 * Tests the two map items that together hold one NPC. make_npc_eggs builds a place egg (frame 0)
 * and a kind egg (frame 1) with fresh, rising ids. read_npc_settings decodes NpcSettings from the
 * pair, and write_npc_settings packs them back into the quality, map and npc fields. The tests
 * also cover the two-bit wrap of the lowest difficulty and the packed shape that is split between
 * npc and the top bits of map.
 */
#include "gen/npc_eggs.h"

#include <gtest/gtest.h>

namespace halvrost::editor::gen {
namespace {

TEST(NpcEggs, NewPairReadsBack) {
    // The last argument is 0x1234 & 0xFF, which is 0x34, and both eggs must carry it in the low
    // byte of quality.
    const auto [place, kind] = make_npc_eggs(1000, 2000, 16, 9, 0x1234 & 0xFF);
    for (const MapItem* egg : {&place, &kind}) {
        EXPECT_EQ(egg->shape, monster_egg_shape);
        EXPECT_EQ(egg->x, 1000);
        EXPECT_EQ(egg->y, 2000);
        EXPECT_EQ(egg->z, 16);
        EXPECT_EQ(egg->quality & 0xFF, 0x34);
    }
    EXPECT_EQ(place.frame, 0);
    EXPECT_EQ(kind.frame, 1);
    EXPECT_LT(place.id, kind.id);

    // These are the settings a new pair reads back with: only type comes from the arguments, and
    // the rest are fixed defaults.
    const NpcSettings s = read_npc_settings(place, kind);
    EXPECT_EQ(s.type, 9);
    EXPECT_EQ(s.direction, 2);
    EXPECT_EQ(s.record_0x12, 0);
    EXPECT_EQ(s.lowest_difficulty, 1);
    EXPECT_FALSE(s.other_weapon);
    EXPECT_TRUE(s.appears_when_near);
    EXPECT_EQ(s.starting_activity, 8);
    EXPECT_EQ(s.activity_on_sight, 5);
    EXPECT_EQ(s.activity_when_shot, 5);

    // A second pair draws ids that differ from the first pair's ids and from each other.
    const auto [place2, kind2] = make_npc_eggs(0, 0, 0, 1, 1);
    EXPECT_NE(place2.id, place.id);
    EXPECT_NE(kind2.id, kind.id);
    EXPECT_NE(place2.id, kind2.id);
}

TEST(NpcEggs, WriteKeepsLinksAndHighMapBits) {
    auto [place, kind] = make_npc_eggs(0, 0, 0, 3, 0x77);
    // Bits already set high in place.map before the write must survive it.
    place.map |= 0xA0;
    NpcSettings s;
    s.type = 0x1FF;
    s.direction = 7;
    s.record_0x12 = 0xC;
    s.lowest_difficulty = 3;
    s.other_weapon = true;
    s.appears_when_near = false;
    s.starting_activity = 0x0A;
    s.activity_on_sight = 0x0B;
    s.activity_when_shot = 0x10C;
    write_npc_settings(place, kind, s);
    // The written values land in the high bytes while the 0x77 low bytes of both qualities stay.
    // In the same way, place.map keeps its 0xA0 bits next to the new low bits.
    EXPECT_EQ(place.quality, 0x0B77);
    EXPECT_EQ(kind.quality, 0x0A77);
    EXPECT_EQ(place.map, 0xA0 | 0x04 | 0x02);
    EXPECT_EQ(place.npc, 0xC7);
    EXPECT_EQ(kind.npc, 0xFF);
    EXPECT_EQ(kind.map, 0x0C);

    // Reading back recovers the flags and record_0x12 from the bytes that were just written.
    NpcSettings back = read_npc_settings(place, kind);
    EXPECT_EQ(back.lowest_difficulty, 3);
    EXPECT_TRUE(back.other_weapon);
    EXPECT_FALSE(back.appears_when_near);
    EXPECT_EQ(back.record_0x12, 0xC);
}

TEST(NpcEggs, LowestDifficultyWrapsInTwoBits) {
    struct Case {
        std::int32_t written, read;
    } cases[] = {{0, 4}, {1, 1}, {4, 4}, {5, 1}};
    for (const auto& c : cases) {
        auto [place, kind] = make_npc_eggs(0, 0, 0, 0, 0);
        NpcSettings s;
        s.lowest_difficulty = c.written;
        write_npc_settings(place, kind, s);
        EXPECT_EQ(read_npc_settings(place, kind).lowest_difficulty, c.read) << c.written;
    }
}

// 0x4D3 splits into a low byte of 0xD3 in npc and 0x4 in the top three map bits: 0x4 << 5 is 0x80,
// so map goes from 0x1F to 0x9F. Writing 0xFFFF keeps only 11 bits (0x7FF) and leaves the low five
// map bits alone.
TEST(PackedShape, LivesInNpcAndTopMapBits) {
    MapItem item;
    item.map = 0x1F;
    item.set_packed_shape(0x4D3);
    EXPECT_EQ(item.npc, 0xD3);
    EXPECT_EQ(item.map, 0x9F);
    EXPECT_EQ(item.packed_shape(), 0x4D3);
    item.set_packed_shape(0xFFFF);
    EXPECT_EQ(item.packed_shape(), 0x7FF);
    EXPECT_EQ(item.map & 0x1F, 0x1F);
}

}  // namespace
}  // namespace halvrost::editor::gen
