/*
 * Exercises the NPC intrinsics through IntrinsicWorld and GeometryWorld. It covers reads and
 * writes of NPC record fields, healing against a maximum per shape, keycards and the autosave
 * hook, and credits. It also covers NPC creation, activities, inventory slots, animations,
 * teleports and map switches, sprites, chargers, and weapon fire and damage on any item. Table
 * cases each start from a fresh world, while later steps within one test build on the state that
 * earlier steps left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "geometry_world.h"
#include "sample-data/actor_anim_data.h"
#include "world/effects/teleports.h"
#include "world/kernel/process_types.h"
#include "world/sprites.h"
#include "world/world.h"

namespace halvrost {
namespace {

using testing::Args;
using testing::GeometryWorld;
using testing::IntrinsicWorld;
using testing::base;

constexpr std::uint16_t npc = 5;
constexpr std::uint16_t typed_shape = 718;  // the sample NPC type of 100 full hit points
constexpr std::uint16_t untyped_shape = 23;  // no NPC type has it

// NPC 5 of the typed shape with every record field the family reads set to a known value.
struct NpcWorld : IntrinsicWorld {
    NpcWorld() {
        add_npc(npc, typed_shape);
        world.set_npc_u16(npc, npc_field::hit_points, 40);
        world.set_npc_u16(npc, npc_field::activity, 3);
        world.set_npc_u16(npc, npc_field::word4, 4);
        world.set_npc_u16(npc, npc_field::word6, 6);
        world.set_npc_u16(npc, npc_field::word8, 8);
        world.set_npc_u16(npc, npc_field::word10, 10);
        world.set_npc_u16(npc, npc_field::action, 0x1234);
        world.set_npc_u16(npc, npc_field::energy, 870);
        world.set_npc_u16(npc, npc_field::inventory, 777);
        // Byte fields are set straight in the record bytes, word fields through set_npc_u16.
        world.npcs[npc][npc_field::script_byte] = 99;
        world.npcs[npc][npc_field::flags] = npc_flag::crouched | npc_flag::immortal;
        world.npcs[npc][npc_field::state] = npc_state::falling | npc_state::in_combat;
    }
};

TEST(NpcIntrinsics, RecordFields) {
    struct Case {
        std::uint16_t number;
        std::uint16_t id;
        std::initializer_list<std::uint16_t> words;
        std::uint32_t result;
    };
    // With flags crouched and immortal and state falling and in_combat set, 56, 172 and 205 each
    // answer 1. 223 reads inventory slot 0 as 777 and slot 30 as 0. 125 answers 0 on the unadded
    // NPC 6.
    const Case reads[] = {
        {125, npc, {}, 40},     {82, npc, {}, 3},      {221, npc, {}, 4},       {225, npc, {}, 6},
        {226, npc, {}, 8},      {227, npc, {}, 10},    {29, npc, {}, 0x1234},   {306, npc, {}, 0x1234},
        {131, npc, {}, 870},    {11, npc, {}, 99},     {56, npc, {}, 1},        {172, npc, {}, 1},
        {205, npc, {}, 1},      {223, npc, {0}, 777},  {223, npc, {30}, 0},     {125, 300, {}, 0},
        {125, 6, {}, 0},
    };
    for (const Case& c : reads) {
        NpcWorld w;
        // Reads on id 300 answer 0, not the 55 planted in record 0 below, though 300 was added as
        // an NPC of the typed shape.
        w.add_npc(300, typed_shape);
        w.world.npcs[0][npc_field::hit_points] = 55;  // what a record read past the NPC ids would meet
        EXPECT_EQ(w.call(c.number, c.id, c.words), c.result) << c.number << " on " << c.id;
    }

    struct Write {
        std::uint16_t number;
        std::initializer_list<std::uint16_t> words;
        std::function<std::uint32_t(const World&)> field;
        std::uint32_t expected;
    };
    // Helpers that read a word or a byte of NPC 5's record once the write has run.
    const auto u16 = [](std::size_t offset) {
        return [offset](const World& w) -> std::uint32_t { return w.npc_u16(npc, offset); };
    };
    const auto byte = [](std::size_t offset) {
        return [offset](const World& w) -> std::uint32_t { return w.npcs[npc][offset]; };
    };
    // 230 keeps only the low byte, 0x34 of 0x1234. 124 and 298 keep crouched but drop immortal. 33
    // and 302 add dead.
    const Write writes[] = {
        {84, {0x600}, u16(npc_field::word6), 0x600},
        {85, {0x800}, u16(npc_field::word8), 0x800},
        {86, {0xA00}, u16(npc_field::word10), 0xA00},
        {132, {5000}, u16(npc_field::energy), 5000},
        {222, {0x9292}, u16(npc_field::word92), 0x9292},
        {230, {0x1234}, byte(npc_field::script_byte), 0x34},
        {124, {}, byte(npc_field::flags), npc_flag::crouched},
        {298, {}, byte(npc_field::flags), npc_flag::crouched},
        {33, {}, byte(npc_field::flags), npc_flag::crouched | npc_flag::immortal | npc_flag::dead},
        {302, {}, byte(npc_field::flags), npc_flag::crouched | npc_flag::immortal | npc_flag::dead},
    };
    for (const Write& c : writes) {
        NpcWorld w;
        EXPECT_EQ(w.call(c.number, npc, c.words), 0u) << c.number;
        EXPECT_EQ(c.field(w.world), c.expected) << c.number;
    }
    NpcWorld w;
    // Flags are cleared first so the single bit that 134 sets is seen alone.
    w.world.npcs[npc][npc_field::flags] = 0;
    w.call(134, npc);
    EXPECT_EQ(w.world.npcs[npc][npc_field::flags], npc_flag::immortal);
    // 84 writes the word that 225 reads back.
    w.call(84, npc, {66});
    EXPECT_EQ(w.call(225, npc), 66u);
}

TEST(NpcIntrinsics, Healing) {
    struct Case {
        const char* name;
        std::uint16_t id, shape, hit_points, amount;
        std::uint32_t result;
        std::uint16_t after;
    };
    // Worked heals: the player, id 1, tops out at 150, so 140 + 25 gives 150 and answers 1, while
    // a full player answers 0. NPC 5's type caps 90 + 50 at 100. 0xFFEC is -20, so 90 becomes 70.
    // Hit points 0xFFFF read as -1, and +1 gives 0. An untyped shape caps at 0, so 10 + 5 drops to
    // 0 and answers 1.
    const Case cases[] = {
        {"player to full", 1, 1, 140, 25, 1, 150},
        {"player already full", 1, 1, 150, 25, 0, 150},
        {"by the NPC type", npc, typed_shape, 90, 50, 1, 100},
        {"a negative amount hurts", npc, typed_shape, 90, 0xFFEC, 1, 70},
        {"signed hit points", npc, typed_shape, 0xFFFF, 1, 1, 0},
        {"no type: full at 0", npc, untyped_shape, 0, 10, 0, 0},
        {"no type: capped at 0", npc, untyped_shape, 10, 5, 1, 0},
    };
    for (const Case& c : cases) {
        IntrinsicWorld w;
        w.add_npc(c.id, c.shape);
        w.world.set_npc_u16(c.id, npc_field::hit_points, c.hit_points);
        EXPECT_EQ(w.call(203, c.id, {c.amount}), c.result) << c.name;
        EXPECT_EQ(w.world.npc_u16(c.id, npc_field::hit_points), c.after) << c.name;
    }
}

TEST(NpcIntrinsics, KeycardsRaiseTheAutosave) {
    IntrinsicWorld w;
    int autosaves = 0;
    // The hook counts autosaves; keycards 0x2 has only bit 1 set.
    w.world.hooks.autosave = [&autosaves] { ++autosaves; };
    w.world.keycards = 0x2;
    // 33 mod 32 is 1, the set bit, so the test answers 1 and the hook runs once. Bit 0 is clear,
    // so the next call answers 0 and the count stays.
    EXPECT_EQ(w.call_words(253, {33}), 1u) << "n is taken mod 32";
    EXPECT_EQ(autosaves, 1);
    EXPECT_EQ(w.call_words(253, {0}), 0u);
    EXPECT_EQ(autosaves, 1);
    // From here the tests of bits 0, 1 and 31 all answer 0, and none of them raises the autosave.
    EXPECT_EQ(w.call_words(121), 0u);
    for (const std::uint16_t n : {0, 1, 31}) EXPECT_EQ(w.call_words(253, {n}), 0u) << n;
    EXPECT_EQ(autosaves, 1);
    // With no hook installed, a found bit still answers 1.
    w.world.hooks.autosave = nullptr;
    w.world.keycards = 0x2;
    EXPECT_EQ(w.call_words(253, {1}), 1u) << "no hook installed";
}

TEST(NpcIntrinsics, CreditsQualityAndCharge) {
    IntrinsicWorld w;
    w.add_npc(1, 1);
    // No credits item exists yet, so the answer is 0.
    EXPECT_EQ(w.call_words(235), 0u);
    const std::uint16_t credits = w.world.create_item(1261, 0);
    w.world.find_item(credits)->quality = 77;
    // The credits item is found through the player's inventory word at offset 4.
    w.world.set_npc_u16(1, npc_field::inventory + 4, credits);
    EXPECT_EQ(w.call_words(235), 77u);

    // 207 sets the quality of the item its pointer names; a stack pointer of process 0x4321 leaves
    // it at 90.
    EXPECT_EQ(w.call_raw(207, Args{}.ptr(uc_pointer::immediate(credits)).word(90)), 0u);
    EXPECT_EQ(w.world.find_item(credits)->quality, 90);
    w.call_raw(207, Args{}.ptr(uc_pointer::stack(0x4321, 0)).word(5));
    EXPECT_EQ(w.world.find_item(credits)->quality, 90);

    w.add_npc(npc, typed_shape);
    // At charge level 2, 130 answers 5000 for the player and 0 for NPC 5.
    w.world.charge_level = 2;
    EXPECT_EQ(w.call(130, 1), 5000u);
    EXPECT_EQ(w.call(130, npc), 0u);
}

TEST(NpcIntrinsics, CreatingNpcs) {
    IntrinsicWorld w;
    // A pointer to global word 0, preset to 0xBEEF so the written id can be seen.
    const UCPointer out = w.word_at(0, 0xBEEF);
    EXPECT_EQ(w.call_raw(99, Args{}.ptr(out).words({typed_shape, 2})), 1u);
    const std::uint16_t typed = w.global_word(0);
    EXPECT_TRUE(is_npc_id(typed));
    EXPECT_EQ(w.world.npc_u16(typed, npc_field::hit_points), 100);
    EXPECT_EQ(w.call_raw(99, Args{}.ptr(out).words({untyped_shape, 2})), 1u) << "a shape of no type still makes an NPC";
    EXPECT_EQ(w.world.npc_u16(w.global_word(0), npc_field::hit_points), 0);
    // Creates untyped NPCs until 99 answers 0, at most 300 times, using up the free NPC ids.
    for (int i = 0; i < 300 && w.call_raw(99, Args{}.ptr(out).words({untyped_shape, 0})) != 0; ++i) {
    }
    // Reset to 0xBEEF so the 0 written by the failing call is visible.
    w.word_at(0, 0xBEEF);
    EXPECT_EQ(w.call_raw(99, Args{}.ptr(out).words({untyped_shape, 0})), 0u);
    EXPECT_EQ(w.global_word(0), 0) << "no NPC id left: 0 is written";
}

TEST(NpcIntrinsics, ActivitiesCombatAndInventory) {
    NpcWorld w;
    // State cleared so no combat or falling bit is set while the activity intrinsics run.
    w.world.npcs[npc][npc_field::state] = 0;
    // Each of these sets activity to 7, and word4, which held 4, then reads 3, the activity before
    // the call. Activity is reset to 3 before every call.
    for (const std::uint16_t number : {87, 126, 206, 219, 242}) {
        w.world.set_npc_u16(npc, npc_field::activity, 3);
        w.call(number, npc, {7});
        EXPECT_EQ(w.call(82, npc), 7u) << number;
        EXPECT_EQ(w.call(221, npc), 3u) << number;
    }
    w.world.npcs[npc][npc_field::state] = npc_state::in_combat;
    // 83 with in_combat set turns off what 205 reads, which answered 1 before.
    w.call(83, npc);
    EXPECT_EQ(w.call(205, npc), 0u);

    w.add_npc(1, 1);
    const std::uint16_t gift = w.world.create_item(1040, 0);
    w.world.place_held(100, 100, 0);
    // 224 puts the gift into slot 2, which 223 then reads; a second put into the filled slot
    // answers 0.
    EXPECT_EQ(w.call(224, npc, {2, gift}), 1u);
    EXPECT_EQ(w.call(223, npc, {2}), gift);
    EXPECT_EQ(w.call(224, npc, {2, gift}), 0u) << "the slot is taken";

    // Keycards given by script open their bit, which the keycard test then finds.
    for (const auto& [number, card] : {std::pair<std::uint16_t, std::uint16_t>{58, 3}, {185, 4}}) {
        // Keycard items carry their card number in quality: 3 for 58 and 4 for 185.
        const std::uint16_t keycard = w.world.create_item(273, 0);
        w.world.find_item(keycard)->quality = card;
        w.world.place_held(200, 200, 0);
        EXPECT_EQ(w.call_words(number, {keycard, 0}), 1u) << number;
    }
    EXPECT_EQ(w.world.keycards, (1u << 3) | (1u << 4));
    // 36 mod 32 is 4, a bit that 185 set.
    EXPECT_EQ(w.call_words(253, {36}), 1u);
    // Item 999 does not exist, so no card is given.
    EXPECT_EQ(w.call_words(58, {999, 0}), 0u);

    // An unreadable stack pointer as the first argument makes 297 answer 0.
    EXPECT_EQ(w.call_raw(297, Args{}.ptr(uc_pointer::stack(0x4321, 0)).word(gift)), 0u);
}

TEST(NpcIntrinsics, AnimationsAndActivities) {
    GeometryWorld w;
    w.add_npc(npc, sample::actor_shape::guard);
    // Taken and put down again at (base, base, 0); the crate below lies 200 further along x.
    w.world.take_item(npc);
    w.world.place_held(base, base, 0);
    const std::uint16_t crate = w.place(testing::geometry_shape::crate, base + 200, base);
    // 54 answers 0 before the walk starts and 1 after, on the NPC only.
    EXPECT_EQ(w.call(54, npc), 0u);
    EXPECT_NE(w.call(57, npc, {sample::actor_action::walk, 4, 0, 0}), 0u);
    EXPECT_EQ(w.call(54, npc), 1u);
    EXPECT_EQ(w.call(54, crate), 0u) << "any item will do";
    // With an animation running, a queue cap of 0 refuses the walk, while last words 1, 1 replace
    // the running one, so one actor_anim process remains.
    EXPECT_EQ(w.call(57, npc, {sample::actor_action::walk, 4, 0, 0}), 0u) << "queue cap 0 with an animation running";
    EXPECT_NE(w.call(57, npc, {sample::actor_action::walk, 4, 1, 1}), 0u) << "replacing what runs";
    EXPECT_EQ(w.kernel.count_processes(npc, process_type::actor_anim), 1u);

    // 88 hands control to the NPC named by its word.
    w.call_words(88, {npc});
    EXPECT_EQ(w.world.controlled_npc, npc);
}

TEST(NpcIntrinsics, TeleportsAndMapSwitches) {
    IntrinsicWorld w;
    // The audio recorder lets the test see whether 122 stops the sounds.
    w.world.audio = &w.audio;
    w.world.map = 3;
    const auto teleport = [&w](std::uint32_t pid) {
        return dynamic_cast<TeleportToEgg*>(w.kernel.get_process(static_cast<std::uint16_t>(pid)));
    };
    // 151 and 122 each answer the id of a TeleportToEgg process, and 204 answers the id of a
    // SwitchMap.
    EXPECT_NE(teleport(w.call_words(151, {7, 0})), nullptr);
    EXPECT_TRUE(w.audio.calls.empty()) << "151 leaves the sounds alone";
    EXPECT_NE(teleport(w.call_words(122, {2, 7, 0})), nullptr);
    EXPECT_FALSE(w.audio.calls.empty()) << "122 stops the sounds";
    const std::uint32_t pid = w.call_words(204, {2});
    EXPECT_NE(dynamic_cast<SwitchMap*>(w.kernel.get_process(static_cast<std::uint16_t>(pid))), nullptr);

    GeometryWorld g;
    g.world.map = 1;
    g.add_npc(npc, typed_shape);
    g.world.find_item(npc)->map = 1;
    g.world.take_item(npc);
    g.world.place_held(base, base, 0);
    // 101 takes x, y, z and a map; the NPC's map 1 equals the world's, and it lands at the given
    // place.
    g.call(101, npc, {base + 100, base + 20, 8, 1});
    EXPECT_EQ(g.at(npc), (WorldPosition{base + 100, base + 20, 8}));
}

// The NPC put down at (base, base) in a world whose current map is `world_map`, its map byte then
// set by a script (intrinsic 137).
void place_npc_of_map(GeometryWorld& g, std::int32_t world_map, std::uint16_t map_byte) {
    g.world.map = world_map;
    g.add_npc(npc, typed_shape);
    g.world.take_item(npc);
    g.world.place_held(base, base, 0);
    // 137 sets the NPC's map byte after the NPC already lies in the world.
    g.call(137, npc, {map_byte});
}

// A teleport that does not park the NPC (no map is loaded, or its map byte names another map)
// leaves it in the world: it must then lie in the cell under its new place, or in none off the
// grid, never in the cell it left; brought back onto the grid, drawing and searches find it again.
TEST(NpcIntrinsics, TeleportOfAnNpcLeftInTheWorldMovesItsCell) {
    struct Case {
        const char* name;
        std::int32_t world_map;
        std::uint16_t map_byte;           // set by intrinsic 137 before the teleports
        std::vector<std::uint16_t> hops;  // x of each teleport in turn; y stays
        bool on_grid;
    };
    // 0xFFFF and 0x8000 lie off the grid; base + 600 lies on it.
    const Case cases[] = {
        {"no map loaded", 0, 0, {base + 600}, true},
        {"map byte of another map", 1, 2, {base + 600}, true},
        {"off the grid", 1, 2, {0xFFFF}, false},
        {"off the grid and back", 1, 2, {0xFFFF, base + 600}, true},
        {"off the grid and back with no map loaded", 0, 0, {0x8000, base + 600}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeometryWorld g;
        place_npc_of_map(g, c.world_map, c.map_byte);
        // Every hop keeps y at base, z at 8 and the map at 3, so only x varies.
        for (const std::uint16_t x : c.hops) g.call(101, npc, {x, base, 8, 3});

        const std::uint16_t x = c.hops.back();
        const Item& moved = *g.world.find_item(npc);
        EXPECT_EQ(g.at(npc), (WorldPosition{x, base, 8}));
        EXPECT_EQ(moved.map, 3);
        // A teleport that leaves the NPC in the world never parks it.
        EXPECT_FALSE(moved.parked);
        // Looks for the NPC in the list of the cell holding (x, y), cell coordinates being world
        // coordinates shifted right by cell_shift.
        const auto lists = [&g](std::int32_t x, std::int32_t y) {
            return std::ranges::find(g.world.cell_items(x >> cell_shift, y >> cell_shift), npc) !=
                   g.world.cell_items(x >> cell_shift, y >> cell_shift).end();
        };
        EXPECT_FALSE(lists(base, base)) << "still in the cell it left";
        EXPECT_EQ(lists(x, base), c.on_grid);
        EXPECT_EQ(g.world.cell_grid().linked(npc), c.on_grid);
        // A box of one unit on each side around the new place.
        const std::vector<std::uint16_t> found = g.world.items_in_area(x - 1, base - 1, x + 1, base + 1);
        EXPECT_EQ(std::ranges::find(found, npc) != found.end(), c.on_grid) << "found by an area search";
        EXPECT_EQ(g.world.check_invariants(), "");
    }
}

// A script's teleport takes an NPC out of the view alike whatever its map byte names: when it
// leaves the current map, or stays in the world where the fast area does not reach (past the grid,
// or on the grid far off). Left in the world within the fast area, it stays in view.
TEST(NpcIntrinsics, TeleportLeavesTheViewAlikeWhateverTheMapByte) {
    constexpr std::uint16_t far_off = 30000;  // on the grid, far outside the fast area
    struct Case {
        const char* name;
        std::int32_t world_map;
        std::uint16_t map_byte;
        std::uint16_t x;
        std::uint16_t to_map;
        bool in_view;
    };
    // A map byte equal to world_map puts the NPC on the current map; byte 2 names another map;
    // world_map 0 means no map is loaded.
    const Case cases[] = {
        {"its own map, to another map on the grid", 1, 1, base + 600, 3, false},
        {"its own map, to another map past the grid", 1, 1, 0xFFFF, 3, false},
        {"its own map, within it past the grid", 1, 1, 0xFFFF, 1, false},
        {"its own map, within it near by", 1, 1, base + 600, 1, true},
        {"another map's byte, on the grid near by", 1, 2, base + 600, 3, true},
        {"another map's byte, on the grid far off", 1, 2, far_off, 3, false},
        {"another map's byte, past the grid", 1, 2, 0xFFFF, 3, false},
        {"another map's byte, to the current map past the grid", 1, 2, 0xFFFF, 1, false},
        {"no map loaded, past the grid", 0, 0, 0xFFFF, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeometryWorld g;
        place_npc_of_map(g, c.world_map, c.map_byte);
        // Each case starts in view, so false afterwards means the teleport took it out.
        ASSERT_TRUE(g.world.find_item(npc)->has(item_flag::in_view));
        g.call(101, npc, {c.x, base, 8, c.to_map});
        EXPECT_EQ(g.world.find_item(npc)->has(item_flag::in_view), c.in_view);
        EXPECT_EQ(g.world.check_invariants(), "");
    }
}

TEST(NpcIntrinsics, SpritesAndChargers) {
    IntrinsicWorld w;
    w.add_npc(1, 1);
    // The first word gives the sprite's shape and the last three its position, as the checks below
    // read back.
    const std::uint32_t pid = w.call_words(199, {472, 0, 3, 1, 8200, 8300, 16});
    const auto* sprite = dynamic_cast<SpriteProcess*>(w.kernel.get_process(static_cast<std::uint16_t>(pid)));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->shape(), 472);
    EXPECT_EQ(sprite->position(), (WorldPosition{8200, 8300, 16}));
    // 238 and 246 each answer the id of a charger process.
    for (const std::uint16_t number : {238, 246}) {
        const Process* charger = w.kernel.get_process(static_cast<std::uint16_t>(w.call_words(number)));
        ASSERT_NE(charger, nullptr) << number;
        EXPECT_EQ(charger->type, process_type::charger) << number;
    }
}

TEST(NpcIntrinsics, WeaponsAndDamageOfAnyItem) {
    GeometryWorld w;
    std::vector<std::string> flashes;
    // Records each flash as text: item, position, direction and kind.
    w.world.hooks.flash = [&flashes](std::uint16_t item, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t dir,
                                     std::int32_t kind) {
        flashes.push_back(std::to_string(item) + " " + std::to_string(x) + "," + std::to_string(y) + "," +
                          std::to_string(z) + " " + std::to_string(dir) + " " + std::to_string(kind));
    };
    const std::uint16_t turret = w.place(testing::geometry_shape::crate, base, base, 16);
    // The flash lies 0, 40 and -8 (0xFFF8) from the turret at (base, base, 16), with direction 8
    // and kind 1 taken from the next words.
    EXPECT_NE(w.call(30, turret, {0, 40, 0xFFF8, 8, 1, 0}), 0u) << "a turret fires";
    EXPECT_EQ(flashes, std::vector<std::string>{std::to_string(turret) + " 8192,8232,8 8 1"});
    // Item 999 does not exist, so nothing fires and the answer is 0.
    EXPECT_EQ(w.call(30, 999, {0, 40, 0, 8, 1, 0}), 0u);

    w.add_npc(npc, typed_shape);
    w.world.set_npc_u16(npc, npc_field::hit_points, 200);
    w.world.take_item(npc);
    w.world.place_held(base + 200, base, 0);
    // 53 damages the NPC, so its 200 hit points drop.
    w.call(53, npc, {1, 4, 20, 1});
    EXPECT_LT(w.world.npc_u16(npc, npc_field::hit_points), 200);

    EXPECT_EQ(w.call(278, npc, {turret, 4, 0, 0, 0}), 0u) << "off the screen";

    const std::uint16_t barrel = w.place(testing::geometry_shape::box, base - 200, base);
    // 23 sets off an explosion at the barrel, which destroys it.
    w.call(23, barrel, {0, 1});
    EXPECT_EQ(w.world.find_item(barrel), nullptr) << "destroyed by its explosion";
}

}  // namespace
}  // namespace halvrost
