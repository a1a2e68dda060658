/*
 * Tests of building NPCs from eggs, templates and type records. egg_spawn and template_spawn
 * unpack an item and its content into an NpcSpawn. create_npc_from_spawn, hatch_npc_egg,
 * spawn_npc_from_item and create_npc_of_type then build the NPC's shape, hit points, home and
 * weapon from that spawn and the type table. The fixture loads map 8 from a sample archive and
 * routes the hatch hook to hatch_npc_egg, recording each egg's NPC. spawn swaps in a one-record
 * table and spawns at a fixed point, and weapons are checked through the item in the active slot.
 */
#include "world/inventory/npc_spawn.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "../world_fixture.h"
#include "gamedata/anim_dat.h"
#include "gamedata/flex_archive.h"
#include "gamedata/random.h"
#include "gamedata/weapon_tables.h"
#include "sample-data/anim_dat_data.h"
#include "sample-data/flex_image.h"
#include "sample-data/inventory_data.h"
#include "sample-data/npc_types_data.h"
#include "world/inventory/npc_weapons.h"
#include "world/kernel/kernel.h"

namespace halvrost {
namespace {

namespace inv_room = sample::inventory_room;
namespace inv_shape = sample::inventory_shape;

// A full table whose first records are these, the rest all zero.
dtable::NpcTypes types_of(std::vector<sample::NpcTypeRecord> records) {
    // Padding gives every index up to record_count a record, so indexes not listed read as
    // all-zero types.
    records.resize(dtable::NpcTypes::record_count);
    return dtable::npc_types_from_archive(FlexArchive(sample::dtable_file(records), "DTABLE.FLX"));
}

// The inventory room (map 8) with the sample NPC types; eggs hatch through the hook as they come
// into view.
class NpcSpawnTest : public testing::WorldTest {
protected:
    NpcSpawnTest()
        : maps(sample::flex_image(sample::sample_map_entries()), "FIXED.DAT"),
          anim(AnimDat::parse(sample::anim_dat_file(sample::sample_anim_actions()))),
          types(types_of(sample::sample_npc_types())) {
        // World holds only a pointer, so the archive lives as a fixture member for the whole test.
        world.map_archive = &maps;
    }

    void load_room(std::uint16_t difficulty) {
        world.difficulty = difficulty;
        // The hook is installed before the map is populated and brought into view, so any hatch
        // raised while loading is recorded; an egg that made nothing maps to 0.
        world.install_hooks([this](WorldHooks& hooks) {
            hooks.hatch_npc_egg = [this](std::uint16_t egg) {
                hatched[egg] = hatch_npc_egg(kernel, world, anim, types, egg);
            };
        });
        world.populate_map(inv_room::number);
        world.update_fast_area(inv_room::centre, inv_room::centre);
    }

    // The room's loose items of the shape, in x order.
    std::vector<std::uint16_t> room_items(std::uint16_t shape) const {
        // Keyed by x, so of two loose items of the shape at the same x only the last one seen
        // survives.
        std::map<std::int32_t, std::uint16_t> by_x;
        for (const auto& [id, item] : world.items)
            if (item.shape == shape && item.parent == 0) by_x[item.x] = id;
        std::vector<std::uint16_t> ids;
        for (const auto& [x, id] : by_x) ids.push_back(id);
        return ids;
    }

    std::uint16_t spawn(const sample::NpcTypeRecord& type, const NpcSpawn& s) {
        // The one-record table puts this type at index 0, so a spawn with the default type 0 takes
        // it.
        types = types_of({type});
        return create_npc_from_spawn(kernel, world, anim, types, {1000, 1000, 0}, s);
    }

    std::uint16_t weapon_shape(std::uint16_t npc) const {
        const Item* weapon = world.find_item(world.npc_active_item(npc));
        // Gives 0 when the active slot names no existing item.
        return weapon ? weapon->shape : 0;
    }

    Kernel kernel;
    FlexArchive maps;
    AnimDat anim;
    dtable::NpcTypes types;
    std::map<std::uint16_t, std::uint16_t> hatched;  // egg -> NPC
};

TEST(SpawnRecords, EggsAndTemplatesUnpackTheirBytes) {
    struct Case {
        const char* name;
        bool from_egg;
        Item packed;
        std::optional<Item> content;
        NpcSpawn expected;
    };
    // In the first egg the packed npc byte 0x21 gives dir 1 and nibble 2. From the content,
    // quality 0x0102 gives word6 1 and word8 2, npc 3 gives the type and map 7 gives word10. A
    // template instead takes script_byte from the low byte of its own quality, 0x42 from 0x0142,
    // and word8 from the high byte. The below-256 template, with quality 0x00FF, gets word8 0 and
    // start_combat 0.
    const Case cases[] = {
        {"egg", true, Item{.npc = 0x21, .map = 0x00}, Item{.quality = 0x0102, .npc = 3, .map = 7},
         NpcSpawn{.type = 3, .dir = 1, .nibble = 2, .min_difficulty = 1, .word6 = 1, .word8 = 2, .word10 = 7,
                  .start_combat = 1}},
        {"egg of all ones", true, Item{.quality = 0xFFFF, .npc = 0xFF, .map = 0xFF},
         Item{.quality = 0xFFFF, .npc = 0xFF, .map = 0xFF},
         NpcSpawn{.type = 255, .dir = 15, .nibble = 15, .min_difficulty = 4, .second_weapon = 1, .word6 = 255,
                  .word8 = 255, .word10 = 255, .start_combat = 1}},
        {"egg without content", true, Item{.npc = 0x07, .map = 0x02}, std::nullopt,
         NpcSpawn{.type = 0, .dir = 7, .min_difficulty = 3, .start_combat = 1}},
        {"template", false, Item{.quality = 0x0142, .npc = 0x35, .map = 0x04},
         Item{.quality = 0x0907, .npc = 12, .map = 33},
         NpcSpawn{.type = 12, .dir = 5, .nibble = 3, .min_difficulty = 1, .second_weapon = 1, .word6 = 9, .word8 = 1,
                  .word10 = 33, .script_byte = 0x42, .start_combat = 1}},
        {"template below 256", false, Item{.quality = 0x00FF, .npc = 0x10, .map = 0xFB},
         Item{.quality = 0xFFFF, .npc = 200, .map = 0},
         NpcSpawn{.type = 200, .dir = 0, .nibble = 1, .min_difficulty = 4, .word6 = 255, .word8 = 0,
                  .script_byte = 0xFF, .start_combat = 0}},
    };
    for (const Case& c : cases) {
        // An egg may pass no content; a template's content is always dereferenced, so every
        // template case supplies one.
        const NpcSpawn got = c.from_egg ? egg_spawn(c.packed, c.content ? &*c.content : nullptr)
                                        : template_spawn(c.packed, *c.content);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(NpcSpawnTest, EggsHatchFromTheirDifficultyUpAndOnlyOnce) {
    // Eggs in x order ask for difficulty 1, 2, 3, 4 and 1 (the last without content).
    const std::vector<std::vector<bool>> creates = {
        {true, false, false, false, true},
        {true, true, false, false, true},
        {true, true, true, false, true},
        {true, true, true, true, true},
    };
    for (std::uint16_t difficulty = 1; difficulty <= 4; ++difficulty) {
        SCOPED_TRACE(difficulty);
        // A new World for each difficulty keeps eggs hatched in one round from counting as already
        // hatched in the next.
        world = World(testing::sample_shape_table());
        world.map_archive = &maps;
        hatched.clear();
        load_room(difficulty);
        const std::vector<std::uint16_t> eggs = room_items(testing::shape::monster_egg);
        ASSERT_EQ(eggs.size(), 5u);
        for (std::size_t i = 0; i < eggs.size(); ++i) {
            // Every egg shows frame 1 after loading, whether or not it made an NPC. A second hatch
            // call returns 0, so an egg hatches at most once.
            EXPECT_EQ(world.find_item(eggs[i])->frame, 1) << i;
            // at() throws if an egg never went through the hook, so every egg must have raised a
            // hatch.
            EXPECT_EQ(hatched.at(eggs[i]) != 0, creates[difficulty - 1][i]) << i;
            EXPECT_EQ(hatch_npc_egg(kernel, world, anim, types, eggs[i]), 0) << i;
        }
    }
}

TEST_F(NpcSpawnTest, HatchedNpcIsSetUpFromEggAndType) {
    load_room(1);
    // The first egg in x order asks for difficulty 1. Its type gives shape 703 and 25 hit points,
    // and the home words take the egg's coordinates.
    const std::uint16_t egg = room_items(testing::shape::monster_egg).front();
    const std::uint16_t npc = hatched.at(egg);
    ASSERT_NE(npc, 0);
    const Item& made = *world.find_item(npc);
    const Item& egg_item = *world.find_item(egg);
    EXPECT_EQ(made.shape, 703);
    EXPECT_EQ(made.frame, 6);  // direction 1: (2 + 4) mod 16
    EXPECT_EQ(world.npc_direction(npc), 2);
    EXPECT_EQ(world.world_position(made), world.world_position(egg_item));
    EXPECT_EQ(world.npc_u16(npc, npc_field::hit_points), 25);
    EXPECT_EQ(world.npc_u16(npc, npc_field::home_x), egg_item.x);
    EXPECT_EQ(world.npc_u16(npc, npc_field::home_y), egg_item.y);
    EXPECT_EQ(world.npc_record(npc)[npc_field::spawn_nibble], 2);
    EXPECT_EQ(world.npc_u16(npc, npc_field::word6), 1);
    EXPECT_EQ(world.npc_u16(npc, npc_field::word8), 2);
    EXPECT_EQ(world.npc_u16(npc, npc_field::word10), 7);
    // The id may be given up for a new NPC; it is not transient.
    EXPECT_TRUE(made.has(item_flag::from_glob));
    EXPECT_FALSE(made.has(item_flag::transient));
    // The type's weapon 3 is created inside the NPC, equipped, in active slot 1.
    EXPECT_EQ(world.npc_u16(npc, npc_field::active_slot), 1);
    EXPECT_EQ(weapon_shape(npc), weapon_info(3).shape);
    const Item& weapon = *world.find_item(world.npc_active_item(npc));
    EXPECT_EQ(weapon.parent, npc);
    EXPECT_TRUE(weapon.has(item_flag::equipped));
}

TEST_F(NpcSpawnTest, RecordDetails) {
    struct Case {
        const char* name;
        sample::NpcTypeRecord type;
        NpcSpawn spawn;
        std::uint16_t weapon_shape;
        bool alt_voice;
    };
    const sample::NpcTypeRecord plain{.hit_points = 40, .weapon = 3, .alternate_weapon = 9, .shape = 701};
    // Weapon 3 gives shape 816 and alternate 9 gives 904. Asking for the second weapon without an
    // alternate falls back to the first, and row 14 gives no weapon. Only shapes 1431 and 940 set
    // the alternate-voice bit, and word92 stays 0 throughout.
    const Case cases[] = {
        {"first weapon", plain, {}, 816, false},
        {"alternate weapon", plain, {.second_weapon = 1}, 904, false},
        {"no alternate", {.weapon = 3, .shape = 701}, {.second_weapon = 1}, 816, false},
        {"no weapon", {.shape = 701}, {}, 0, false},
        {"spare weapon row", {.weapon = 14, .shape = 701}, {}, 0, false},
        {"shape 1431", {.weapon = 3, .shape = 1431}, {}, 816, true},
        {"shape 940", {.weapon = 3, .shape = 940}, {}, 816, true},
    };
    for (const Case& c : cases) {
        // NPCs from earlier cases stay in the world; only the table is replaced.
        const std::uint16_t npc = spawn(c.type, c.spawn);
        ASSERT_NE(npc, 0) << c.name;
        EXPECT_EQ(weapon_shape(npc), c.weapon_shape) << c.name;
        EXPECT_EQ((world.npc_record(npc)[npc_field::state2] & npc_state2::alt_voice) != 0, c.alt_voice) << c.name;
        EXPECT_EQ(world.npc_u16(npc, npc_field::word92), 0) << c.name;
    }
}

TEST_F(NpcSpawnTest, HitPointsComeFromTheTypeFoundByShape) {
    // Type 40 shares its shape with type 10, which comes first.
    const std::uint16_t npc = create_npc_from_spawn(kernel, world, anim, types, {1000, 1000, 0}, {.type = 40});
    // Hit points come from the first type whose shape matches, not from the type index, so type 40
    // gets type 10's value.
    EXPECT_EQ(world.npc_u16(npc, npc_field::hit_points), types.max_hit_points(10));
    EXPECT_NE(types.max_hit_points(10), types.max_hit_points(40));
    // A type index past the table is a type of zero fields.
    const std::uint16_t stray = create_npc_from_spawn(kernel, world, anim, types, {1000, 1000, 0}, {.type = 200});
    EXPECT_EQ(world.find_item(stray)->shape, 0);
    EXPECT_EQ(world.npc_u16(stray, npc_field::hit_points), 0);
    EXPECT_EQ(world.npc_active_item(stray), 0);
}

TEST_F(NpcSpawnTest, HardestDifficultyDrawsOneWeaponByShape) {
    world.difficulty = 4;
    world.random_state = 0x12345678;
    std::uint32_t replay = world.random_state;
    int usual = 0;
    for (int i = 0; i < 100; ++i) {
        const std::uint16_t npc =
            spawn({.weapon = 1, .alternate_weapon = 2, .shape = inv_shape::heavy_trooper}, {.second_weapon = 1});
        // At difficulty 4 this shape draws random_mod(state, 4): nonzero gives 904, zero gives
        // 902. replay steps a copy of the seed the same way, so each draw is predicted and the
        // states match at the end.
        const std::uint16_t expected = random_mod(replay, 4) != 0 ? 904 : 902;
        ASSERT_EQ(weapon_shape(npc), expected) << i;
        usual += expected == 904;
        world.destroy_item(npc);
    }
    EXPECT_EQ(world.random_state, replay);
    // About three draws in four are nonzero, so 100 spawns should fall between 60 and 90.
    EXPECT_GT(usual, 60);
    EXPECT_LT(usual, 90);
    // Other shapes take weapon 7 without a draw.
    const std::uint16_t other = spawn({.weapon = 1, .shape = 701}, {});
    EXPECT_EQ(weapon_shape(other), weapon_info(7).shape);
    // No draw was taken, so the state still equals replay.
    EXPECT_EQ(world.random_state, replay);
}

TEST_F(NpcSpawnTest, FullWeaponSlotsGiveNoWeapon) {
    // The NPC's arrival (a script, here the activity hook) fills slots 1 to 5.
    world.install_hooks([this](WorldHooks& hooks) {
        hooks.restore_npc_activity = [this](std::uint16_t npc) {
            for (std::uint16_t slot = 1; slot <= 5; ++slot)
                world.set_npc_u16(npc, npc_field::inventory + 2 * slot, 9000 + slot);
        };
    });
    world.update_fast_area(1000, 1000);
    const std::size_t before = world.items.size();
    const std::uint16_t npc = spawn({.weapon = 3, .shape = 701}, {});
    ASSERT_NE(npc, 0);
    // Only the NPC was added: with slots 1 to 5 taken no weapon item is created and the active
    // slot stays 0.
    EXPECT_EQ(world.items.size(), before + 1);
    EXPECT_EQ(world.npc_slot_item(npc, 1), 9001);
    EXPECT_EQ(world.npc_u16(npc, npc_field::active_slot), 0);
}

TEST_F(NpcSpawnTest, FailedCreationFlipsTheToggleWhenSet) {
    // Creates and places NPCs until create_npc fails or 300 have been tried, so the spawns below
    // find no room and return 0.
    for (int i = 0; i < 300 && world.create_npc(701, 0) != 0; ++i) world.place_held(100, 100, 0);
    struct Case {
        std::uint8_t toggle, start_combat, after;
    };
    // The toggle ends at 0 when it was 1 and start_combat is 1. Otherwise it keeps its value, and
    // a toggle of 0 never becomes 1.
    for (const Case& c : {Case{1, 1, 0}, Case{1, 0, 1}, Case{0, 1, 0}, Case{0, 0, 0}}) {
        world.toggle = c.toggle;
        EXPECT_EQ(spawn({.shape = 701}, {.start_combat = c.start_combat}), 0);
        EXPECT_EQ(world.toggle, c.after) << int(c.toggle) << " " << int(c.start_combat);
    }
}

TEST_F(NpcSpawnTest, TemplatesSpawnAtTheirPlace) {
    load_room(1);
    const std::uint16_t templ = room_items(testing::shape::scenery).front();
    const std::uint16_t content = room_items(testing::shape::inventory).front();
    // The first scenery item is the template and the first inventory item its content. The NPC
    // takes shape 712, the template's x, script byte 0x42 and word8 1.
    const std::uint16_t npc = spawn_npc_from_item(kernel, world, anim, types, templ, content);
    ASSERT_NE(npc, 0);
    EXPECT_EQ(world.find_item(npc)->shape, 712);
    EXPECT_EQ(world.find_item(npc)->x, world.find_item(templ)->x);
    EXPECT_EQ(world.npc_record(npc)[npc_field::script_byte], 0x42);
    EXPECT_EQ(world.npc_u16(npc, npc_field::word8), 1);
    // The template asks for the alternate weapon, which type 12 lacks.
    EXPECT_EQ(weapon_shape(npc), weapon_info(12).shape);
    // A missing content or template id gives 0.
    EXPECT_EQ(spawn_npc_from_item(kernel, world, anim, types, templ, 9999), 0);
    EXPECT_EQ(spawn_npc_from_item(kernel, world, anim, types, 9999, content), 0);
}

TEST_F(NpcSpawnTest, NpcOfTypeTakesTheTypeTable) {
    // The second argument becomes the frame, 9. The type found for 703 supplies 25 hit points,
    // weapon 3 in active slot 1, and word6, word8 and word10 of 3, 6 and 9.
    const std::uint16_t npc = create_npc_of_type(world, types, 703, 9);
    ASSERT_NE(npc, 0);
    EXPECT_EQ(world.find_item(npc)->frame, 9);
    EXPECT_EQ(world.npc_u16(npc, npc_field::hit_points), 25);
    EXPECT_EQ(weapon_shape(npc), weapon_info(3).shape);
    EXPECT_EQ(world.npc_u16(npc, npc_field::active_slot), 1);
    EXPECT_EQ(world.npc_u16(npc, npc_field::word6), 3);
    EXPECT_EQ(world.npc_u16(npc, npc_field::word8), 6);
    EXPECT_EQ(world.npc_u16(npc, npc_field::word10), 9);

    const std::uint16_t unknown = create_npc_of_type(world, types, 999, 0);
    // No type matches 999, so the NPC gets zero hit points, no weapon and a zero word6.
    EXPECT_EQ(world.npc_u16(unknown, npc_field::hit_points), 0);
    EXPECT_EQ(world.npc_active_item(unknown), 0);
    EXPECT_EQ(world.npc_u16(unknown, npc_field::word6), 0);
}

}  // namespace
}  // namespace halvrost
