/*
 * Table-driven checks of the item property intrinsics. Each case builds a fresh PropertyWorld,
 * calls an intrinsic through ItemWorld::call with an immediate this-pointer and word arguments,
 * and compares either the answer or the changed item field. Further tests cover how flag writes
 * meet the world's held and equipped bookkeeping and the contained bit. Others cover raw calls
 * whose arguments carry no usable this-pointer, the pair binder that looks up a second item by id,
 * and the registration list as a whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "item_world.h"
#include "usecode/intrinsic_binder.h"

namespace halvrost {
namespace {

using testing::ItemWorld;
namespace shape = testing::item_shape;

// Ids 999 and 4000 are never added to any world here, so cases on them run the missing-item path.
constexpr std::uint16_t plain_id = 300;
constexpr std::uint16_t container_id = 301;
constexpr std::uint16_t egg_id = 302;
constexpr std::uint16_t npc_id = 5;

// Items: a plain item (frame 0x34, quality 0x3456, npc 0x37, map 9, in the fast area and off the
// list of active items), a family-1 item of quality 9, a family-4 item of quality 0x1234, and NPC 5
// facing direction 6.
struct PropertyWorld : ItemWorld {
    PropertyWorld() {
        // The plain item's flags come out as 0x200C, which the read of intrinsic 4 and the
        // unreadable-pointer test both expect, so in_view supplies the 0x2000 bit.
        Item& plain = add(plain_id, shape::plain, 0x3456, item_flag::in_view | 0x000C);
        plain.frame = 0x34;
        plain.npc = 0x37;
        plain.map = 9;
        add(container_id, shape::container, 9);
        add(egg_id, shape::egg, 0x1234);
        add(npc_id, shape::plain);
        // Read back by intrinsic 28 on NPC 5.
        world.npcs[npc_id][npc_field::direction] = 6;
    }
};

TEST(ItemPropertyIntrinsics, Reads) {
    struct Case {
        std::uint16_t number;
        std::uint16_t id;
        std::initializer_list<std::uint16_t> args;
        std::uint32_t expected;
    };
    // Worked reads: 16 and 303 give 0x56, the low byte of quality 0x3456. 163 gives 0x34, the low
    // byte of the egg's quality 0x1234, and 0 on the family-0 item. 127 gives quality 9 only for
    // the family-1 item. 63 gives the egg's family 4. The absent id 999 gives 0 for 1 and 305 but
    // 1 for 296.
    const Case cases[] = {
        {1, plain_id, {}, 0x34},         {3, plain_id, {}, 9},            {65, plain_id, {}, 9},
        {4, plain_id, {}, 0x200C},       {47, plain_id, {}, 1},           {47, container_id, {}, 0},
        {244, plain_id, {}, 0x3456},     {16, plain_id, {}, 0x56},        {303, plain_id, {}, 0x56},
        {38, plain_id, {}, 0x34},        {300, plain_id, {}, 0x34},       {127, plain_id, {}, 0},
        {127, container_id, {}, 9},      {163, egg_id, {}, 0x34},         {163, plain_id, {}, 0},
        {105, plain_id, {}, 0x37},       {304, plain_id, {}, 0x37},       {168, plain_id, {}, 3},
        {63, egg_id, {}, 4},             {283, plain_id, {0}, 1},         {283, plain_id, {1}, 0},
        {283, plain_id, {72}, 0},        {37, plain_id, {}, 0},           {60, plain_id, {}, 1},
        {60, npc_id, {}, 0},             {296, 999, {}, 1},               {28, npc_id, {}, 6},
        {305, 999, {}, 0},               {1, 999, {}, 0},
    };
    for (const Case& c : cases) {
        // A fresh world per case keeps every case independent of the others.
        PropertyWorld w;
        EXPECT_EQ(w.call(c.number, c.id, c.args), c.expected) << c.number << " on " << c.id;
    }
}

TEST(ItemPropertyIntrinsics, Writes) {
    struct Case {
        const char* name;
        std::uint16_t number;
        std::uint16_t id;
        std::initializer_list<std::uint16_t> args;
        std::function<std::uint32_t(const Item&)> field;
        std::uint32_t expected;
    };
    const auto flags = [](const Item& i) -> std::uint32_t { return i.flags; };
    const auto quality = [](const Item& i) -> std::uint32_t { return i.quality; };
    const auto npc = [](const Item& i) -> std::uint32_t { return i.npc; };
    // Worked writes on flags 0x200C: AND with 0xFFF7 gives 0x2004 and OR with 0x0100 gives 0x210C.
    // Intrinsic 164 puts the argument's low nibble into npc's high nibble, so 0x2A on 0x37 gives
    // 0xA7, and with no argument it gives 0x07. 48 moves the argument's low byte 0x12 into
    // quality's high byte, turning 0x3456 into 0x1256. 137 keeps only the low byte 4 of 0x0104.
    const Case cases[] = {
        {"AND mask without argument clears every flag", 26, plain_id, {}, flags, 0},
        {"AND mask", 299, plain_id, {0xFFF7}, flags, 0x2004},
        {"OR without argument changes nothing", 5, plain_id, {}, flags, 0x200C},
        {"OR", 5, plain_id, {0x0100}, flags, 0x210C},
        {"OR sets the equipped bit, which names no slot", 5, plain_id, {item_flag::equipped}, flags, 0x220C},
        {"high nibble of npc", 164, plain_id, {0x2A}, npc, 0xA7},
        {"high nibble of npc without argument", 164, plain_id, {}, npc, 0x07},
        {"npc byte", 106, plain_id, {0x1FF}, npc, 0xFF},
        {"high byte of quality from the slot's low byte", 48, plain_id, {0x0112}, quality, 0x1256},
        {"low byte of quality", 62, plain_id, {0x0112}, quality, 0x3412},
        {"quality", 245, plain_id, {0xBEEF}, quality, 0xBEEF},
        {"family-1 quality on family 0", 128, plain_id, {7}, quality, 0x3456},
        {"family-1 quality", 307, container_id, {7}, quality, 7},
        {"map", 137, plain_id, {0x0104}, [](const Item& i) -> std::uint32_t { return i.map; }, 4},
        {"off the active list", 141, container_id, {}, flags, item_flag::not_active},
        {"frame", 91, container_id, {3}, [](const Item& i) -> std::uint32_t { return i.frame; }, 3},
        {"shape", 36, container_id, {shape::egg}, [](const Item& i) -> std::uint32_t { return i.shape; }, shape::egg},
    };
    for (const Case& c : cases) {
        PropertyWorld w;
        // Every write intrinsic answers 0; its effect is checked on the item found again by id.
        EXPECT_EQ(w.call(c.number, c.id, c.args), 0u) << c.name;
        EXPECT_EQ(c.field(*w.world.find_item(c.id)), c.expected) << c.name;
    }
}

TEST(ItemPropertyIntrinsics, ScriptsLeaveTheHeldBitToTheWorld) {
    PropertyWorld w;
    // Taking sets the held bit and puts the item on the world's held list, which the checks below
    // count.
    w.world.take_item(plain_id);
    EXPECT_EQ(w.call(260, plain_id, {0}), 0u);  // clears every other flag
    EXPECT_EQ(w.world.find_item(plain_id)->flags, item_flag::held);
    w.world.take_item(plain_id);  // still held, so not pushed a second time
    EXPECT_EQ(w.world.held.size(), 1u);
    // The OR names the held bit on an item never taken, and the bit stays clear.
    EXPECT_EQ(w.call(5, container_id, {item_flag::held}), 0u);
    EXPECT_FALSE(w.world.find_item(container_id)->has(item_flag::held));
    EXPECT_EQ(w.world.check_invariants(), "");
}

// A script's clear of an item's equipped bit lets go of the NPC slot that names it, as a take does,
// whether the item lies in its NPC or loose at the feet of one whose shape holds nothing; a mask
// that keeps the bit keeps the slot. Either way the item's take leaves no slot naming it.
TEST(ItemPropertyIntrinsics, AClearOfTheEquippedBitLetsGoOfTheSlotThatNamesTheItem) {
    // NPC 6 gets the box shape below so it can hold the item; NPC 5 has the plain shape and holds
    // nothing.
    constexpr std::uint16_t holder_id = 6, slot = 1;
    struct Case {
        const char* name;
        std::uint16_t number;
        std::uint16_t mask;
        bool kept;
    };
    const Case cases[] = {
        {"26 without the equipped bit", 26, static_cast<std::uint16_t>(~item_flag::equipped), false},
        {"299 clearing every bit", 299, 0, false},
        {"26 keeping the equipped bit", 26, item_flag::equipped, true},
    };
    for (const std::uint16_t npc : {npc_id, holder_id}) {
        SCOPED_TRACE(npc == npc_id ? "an NPC that holds nothing" : "an NPC that holds it");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            PropertyWorld w;
            w.add(holder_id, shape::box);
            // Filling the slot marks the item equipped, which the kept case relies on when it
            // finds the bit still set after its AND.
            ASSERT_TRUE(w.world.set_inventory_slot(npc, slot, container_id));
            ASSERT_EQ(w.world.find_item(container_id)->parent, npc == holder_id ? holder_id : 0);
            EXPECT_EQ(w.call(c.number, container_id, {c.mask}), 0u);
            EXPECT_EQ(w.world.npc_slot_item(npc, slot), c.kept ? container_id : 0);
            EXPECT_EQ(w.world.find_item(container_id)->has(item_flag::equipped), c.kept);
            EXPECT_EQ(w.world.check_invariants(), "");
            w.world.take_item(container_id);
            EXPECT_EQ(w.world.npc_slot_item(npc, slot), 0);
            EXPECT_EQ(w.world.check_invariants(), "") << "taken";
        }
    }
}

TEST(ItemPropertyIntrinsics, ScriptsDoNotFlagAnItemInItsCellContained) {
    PropertyWorld w;
    // Of the two bits ORed in, only 0x0100 lands on the container, which lies in its cell and not
    // in another item.
    EXPECT_EQ(w.call(5, container_id, {item_flag::contained | 0x0100}), 0u);
    EXPECT_EQ(w.world.find_item(container_id)->flags & (item_flag::contained | 0x0100), 0x0100);
    EXPECT_EQ(w.world.check_invariants(), "");
}

TEST(ItemPropertyIntrinsics, QuestionsWithoutAnItem) {
    PropertyWorld w;
    // Asks a question whose only argument is the item pointer.
    const auto raw_pointer = [&](std::uint16_t number, std::uint16_t id) {
        Bytes args;
        append_u32(args, uc_pointer::immediate(id));
        return w.call_raw(number, args);
    };
    // Asks a question whose only argument is a bare word, here a shape number.
    const auto raw_word = [&](std::uint16_t number, std::uint16_t value) {
        Bytes args;
        append_u16(args, value);
        return w.call_raw(number, args);
    };
    EXPECT_EQ(raw_pointer(22, egg_id), shape::egg);
    w.world.destroy_item(egg_id);
    EXPECT_EQ(raw_pointer(22, egg_id), shape::egg);  // from the copy among the removed items
    // Id 4000 is neither live nor among the removed items, so the answer is 0.
    EXPECT_EQ(raw_pointer(22, 4000), 0u);
    // Intrinsic 8 answers 1 for NPC id 5 and 0 for item 300.
    EXPECT_EQ(raw_pointer(8, npc_id), 1u);
    EXPECT_EQ(raw_pointer(8, plain_id), 0u);
    EXPECT_EQ(w.call_raw(8, Bytes{1, 0}), 0u);  // a pointer cut short reads as 0
    // Family by shape: the egg gives 4, and shape 900 lies past the five-entry shape table and
    // gives 0.
    EXPECT_EQ(raw_word(173, shape::egg), 4u);
    EXPECT_EQ(raw_word(173, 900), 0u);
    EXPECT_EQ(raw_word(259, 2046), 1793u);
    EXPECT_EQ(raw_word(259, shape::plain), 1u);
    EXPECT_EQ(raw_word(259, shape::box), 0u);
}

TEST(ItemPropertyIntrinsics, UnreadableThisPointerGivesZeroWithoutCallingTheBody) {
    PropertyWorld w;
    // A span too short for the pointer, a pointer to no process, a heap id, and a stack offset
    // outside an existing script's stack: none faults, each answers 0 and changes nothing.
    auto script = std::make_unique<UCProcess>(w.machine, 0, 1, 0, 0, ByteSpan{});
    // Registering the process gives pid a real stack, so the third pointer fails on its offset
    // alone.
    const std::uint16_t pid = w.kernel.add_process(std::move(script));
    const UCPointer pointers[] = {uc_pointer::stack(77, 0), uc_pointer::heap_id(plain_id), uc_pointer::stack(pid, 4095)};
    for (const UCPointer pointer : pointers) {
        Bytes args;
        append_u32(args, pointer);
        // A zero word follows, so if the body of 26 ran, its AND would clear every flag.
        append_u16(args, 0);
        EXPECT_EQ(w.call_raw(26, args), 0u);
        EXPECT_EQ(w.call_raw(60, args), 0u);
    }
    EXPECT_EQ(w.call_raw(26, Bytes{0xFC, 0xFF}), 0u);
    // The flags still hold 0x200C, so no call reached an item.
    EXPECT_EQ(w.world.find_item(plain_id)->flags, 0x200C);
}

TEST(ItemPropertyIntrinsics, PairBinderLooksUpTheOtherItem) {
    PropertyWorld w;
    IntrinsicBinder binder(w.machine, w.world);
    // Both numbers share one predicate, which compares the two items' shapes.
    binder.bind_item_pair_list({450, 451}, [](const Item& a, const Item& b) { return a.shape == b.shape; });
    EXPECT_EQ(binder.bound(), (std::vector<std::uint16_t>{450, 451}));
    // NPC 5 shares the plain shape, so 1; the egg differs, so 0; a missing id 4000 or a missing
    // word gives 0.
    EXPECT_EQ(w.call(450, plain_id, {npc_id}), 1u);
    EXPECT_EQ(w.call(451, plain_id, {egg_id}), 0u);
    EXPECT_EQ(w.call(450, plain_id, {4000}), 0u);
    EXPECT_EQ(w.call(450, plain_id), 0u);
}

TEST(ItemIntrinsics, RegistrationBindsTheFamilyOnce) {
    ItemWorld w;
    // A set of the bound numbers has the same size as the list only when no number repeats.
    const std::set<std::uint16_t> unique(w.bound.begin(), w.bound.end());
    EXPECT_EQ(unique.size(), w.bound.size());
    EXPECT_EQ(w.bound.size(), 174u);
    for (const std::uint16_t n : w.bound) EXPECT_TRUE(w.machine.intrinsics.at(n)) << n;
    // These numbers are absent from the item family's list.
    for (const std::uint16_t n : {0, 11, 12, 308}) EXPECT_EQ(unique.count(n), 0u) << n;
}

}  // namespace
}  // namespace halvrost
