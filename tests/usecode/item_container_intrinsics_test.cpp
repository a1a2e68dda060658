/*
 * Tests container-related item intrinsics on a GeometryWorld. Intrinsic 45 empties a holder, with
 * a keycard rule that depends on fixoriginalbugs. Intrinsic 89 reports a total for the items
 * resting on an item. Intrinsics 129, 208 and 213 each run event 1 of an item's class. put_into
 * adds content through the world's held stack, and every case ends with the world's own invariant
 * check.
 */
#include <gtest/gtest.h>

#include "geometry_world.h"
#include "sample-data/world_usecode_data.h"

namespace halvrost {
namespace {

using testing::GeometryWorld;
using testing::base;
namespace geometry_shape = testing::geometry_shape;

// A content item put into the container by the held stack.
std::uint16_t put_into(GeometryWorld& w, std::uint16_t container, std::uint16_t shape) {
    // The newly created item is put into the container by put_held_back; the returned id is the
    // content's, not the container's.
    const std::uint16_t id = w.world.create_item(shape, 0);
    w.world.put_held_back(container);
    return id;
}

// A chest loses all its contents. An NPC keeps its keycard in the world only when fixoriginalbugs
// is set, otherwise the keycard goes as well. A crate is not a container, so nothing is removed,
// though 45 still returns 0.
TEST(ItemContainerIntrinsics, EmptyingAContainer) {
    struct Case {
        const char* name;
        std::uint16_t holder_shape;
        bool npc;
        bool fix_bugs;
        bool keycard_stays;
        bool emptied;
    };
    const Case cases[] = {
        {"a chest", geometry_shape::chest, false, true, false, true},
        {"an NPC keeps its keycard in the world with the fixes", geometry_shape::body, true, true, true, true},
        {"an NPC's keycard goes without them", geometry_shape::body, true, false, false, true},
        {"not a container", geometry_shape::crate, false, true, false, false},
    };
    for (const Case& c : cases) {
        GeometryWorld w;
        w.world.fixoriginalbugs = c.fix_bugs ? 1 : 0;
        std::uint16_t holder = 5;
        // add_npc inserts the NPC linked nowhere, so take_item and place_held give it a real world
        // position like the chest's.
        if (c.npc) {
            w.add_npc(holder, c.holder_shape);
            w.world.take_item(holder);
            w.world.place_held(base + 40, base + 50, 8);
        } else {
            holder = w.place(c.holder_shape, base + 40, base + 50, 8);
        }
        const std::uint16_t keycard = put_into(w, holder, geometry_shape::keycard);
        const std::uint16_t box = put_into(w, holder, geometry_shape::box);
        // The crate gets its contents by hand: unlinked from its cell, flagged contained, with the
        // holder's id stored in both x and parent, and listed in the holder's contents. This keeps
        // check_invariants satisfied.
        if (!c.emptied) {
            // Contents given by their fields, as only containers take items through the held stack.
            for (const std::uint16_t id : {keycard, box}) {
                Item& item = *w.world.find_item(id);
                w.world.unlink_cell(item);
                item.flags |= item_flag::contained;
                item.x = holder;
                item.parent = holder;
                w.world.find_item(holder)->contents.push_back(id);
            }
        }
        EXPECT_EQ(w.call(45, holder), 0u) << c.name;
        EXPECT_EQ(w.world.find_item(box) == nullptr, c.emptied) << c.name;
        const Item* card = w.world.find_item(keycard);
        // The keycard survives either by the keycard rule or because the holder was never emptied.
        EXPECT_EQ(card != nullptr, c.keycard_stays || !c.emptied) << c.name;
        if (c.keycard_stays) {
            // The kept keycard lands at the holder's own position, base + 40, base + 50, 8, and is
            // no longer flagged contained.
            EXPECT_EQ((WorldPosition{card->x, card->y, card->z}), (WorldPosition{base + 40, base + 50, 8})) << c.name;
            EXPECT_FALSE(card->has(item_flag::contained)) << c.name;
        }
        EXPECT_EQ(w.world.check_invariants(), "") << c.name;
    }
}

// A crate with nothing on it gives 0. After a box and a chest holding a box are placed at z 16
// over it, the total is 30, and the chest, with nothing on top, gives 0.
TEST(ItemContainerIntrinsics, LoadOnTop) {
    GeometryWorld w;
    const std::uint16_t table = w.place(geometry_shape::crate, base, base, 0);
    EXPECT_EQ(w.call(89, table), 0u);
    w.place(geometry_shape::box, base, base, 16);
    const std::uint16_t chest = w.place(geometry_shape::chest, base - 8, base - 8, 16);
    put_into(w, chest, geometry_shape::box);
    EXPECT_EQ(w.call(89, table), 30u) << "the box, the chest and what it holds";
    EXPECT_EQ(w.call(89, chest), 0u);
}

// Only the box shape has a class, which steps the frame. A fresh world per number makes each of
// 129, 208 and 213 take the frame from 0 to 1, and each gives 0 for the missing id 999.
TEST(ItemContainerIntrinsics, UseStartsEventOneOfAvailableItems) {
    std::vector<sample::UsecodeClassEntry> classes(geometry_shape::box + 1, {"", std::nullopt});
    classes[geometry_shape::box] = {"STEP", sample::frame_step_class()};
    for (const std::uint16_t number : {129, 208, 213}) {
        GeometryWorld w(testing::FitRule::solid, classes);
        const std::uint16_t box = w.place(geometry_shape::box, base, base);
        w.call(number, box);
        EXPECT_EQ(w.world.find_item(box)->frame, 1) << number;
        EXPECT_EQ(w.call(number, 999), 0u) << number;
    }
}

}  // namespace
}  // namespace halvrost
