/*
 * Tests how the World moves items between its held stack, containers and the cell grid. Items made
 * by create_item start on world.held, take_item pushes onto it, and put_held_*, drop_held,
 * place_held and move_item take the top item off and set it down. The fixture's log_hooks records
 * hook calls such as kill, event and aim as text in log. A refused put places the item at its
 * outermost container's position instead.
 */
#include <gtest/gtest.h>

#include "world_fixture.h"

namespace halvrost::testing {
namespace {

using HeldItemsTest = WorldTest;

TEST_F(HeldItemsTest, PutAcceptsByFamilyEndAndNpc) {
    struct Case {
        const char* name;
        std::uint16_t container_shape;
        bool at_back;
        bool npc;
        bool taken;
    };
    // A container takes an item at the front but an NPC only at the back. A monster egg takes an
    // NPC at the back but no item at the front. Scenery and a shape without type flags take
    // nothing.
    const Case cases[] = {
        {"item at the front of a container", shape::container, false, false, true},
        {"NPC at the front of a container", shape::container, false, true, false},
        {"NPC at the back of a container", shape::container, true, true, true},
        {"NPC at the back of a monster egg", shape::monster_egg, true, true, true},
        {"item at the front of a monster egg", shape::monster_egg, false, false, false},
        {"item at the back of scenery", shape::scenery, true, false, false},
        {"item into a shape without type flags", shape::unknown, true, false, false},
    };
    for (const Case& c : cases) {
        const std::uint16_t outer = place_new(shape::container, 3000, 4000, 20);
        const std::uint16_t box = world.create_item(c.container_shape, 0);
        // box goes into outer, so a refused item must climb past box to outer's position.
        world.put_held_back(outer);
        const std::uint16_t first = put_new(shape::scenery, box);  // only lands in real containers
        const std::uint16_t item = c.npc ? world.create_npc(shape::actor, 0) : world.create_item(shape::weapon, 0);
        // y is marked 77 to show that a put keeps y while it rewrites x and z.
        world.find_item(item)->y = 77;
        // put_held_into returns the item whether it went in or was placed outside.
        EXPECT_EQ(world.put_held_into(box, c.at_back), item) << c.name;
        const Item& put = *world.find_item(item);
        EXPECT_TRUE(world.held.empty()) << c.name;
        if (c.taken) {
            EXPECT_EQ(put.parent, box) << c.name;
            // A contained item's x holds its container's id, and z is reset to 0.
            EXPECT_EQ(put.x, box) << c.name;
            EXPECT_EQ(put.y, 77) << c.name;
            EXPECT_EQ(put.z, 0) << c.name;
            EXPECT_EQ(put.flags & (item_flag::contained | item_flag::held), item_flag::contained) << c.name;
            const auto& contents = world.find_item(box)->contents;
            // at_back puts the item last in contents; otherwise it goes first.
            EXPECT_EQ(c.at_back ? contents.back() : contents.front(), item) << c.name;
        } else {
            // Placed at the outermost container's position.
            EXPECT_EQ(put.parent, 0) << c.name;
            EXPECT_EQ((WorldPosition{put.x, put.y, put.z}), (WorldPosition{3000, 4000, 20})) << c.name;
            EXPECT_FALSE(put.has(item_flag::contained)) << c.name;
        }
        // Destroyed in every pass, so the next case starts with none of them.
        for (std::uint16_t id : {item, first, box, outer}) world.destroy_item(id);
    }
}

TEST_F(HeldItemsTest, PutIntoItselfOrItsOwnContentsIsRefused) {
    const std::uint16_t outer = place_new(shape::container, 3000, 4000, 20);
    const std::uint16_t inner = put_new(shape::container, outer);
    world.take_item(outer);
    // inner lies inside outer, so putting outer into it is refused and outer is set down where it
    // stood, still holding inner.
    EXPECT_EQ(world.put_held_front(inner), outer);
    EXPECT_EQ(world.find_item(outer)->parent, 0);
    EXPECT_EQ(world.find_item(inner)->parent, outer);
    world.take_item(outer);
    EXPECT_EQ(world.put_held_back(outer), outer);  // into itself: placed where it stands
    EXPECT_EQ(world.find_item(outer)->parent, 0);
    EXPECT_TRUE(world.find_item(outer)->contents == std::vector<std::uint16_t>{inner});
    EXPECT_TRUE(world.held.empty());
}

TEST_F(HeldItemsTest, TakenFromAContainerAndDroppedGoesBackToTheFront) {
    const std::uint16_t box = place_new(shape::container, 3000, 4000);
    const std::uint16_t a = put_new(shape::scenery, box);
    const std::uint16_t b = put_new(shape::scenery, box);
    world.find_item(a)->attached_by_x = 1;
    // Taking clears attached_by_x but keeps contained, so drop_held can return a to the front of
    // its container.
    world.take_item(a);
    EXPECT_EQ(world.find_item(a)->attached_by_x, 0);
    EXPECT_TRUE(world.find_item(a)->has(item_flag::contained));
    EXPECT_EQ(world.find_item(box)->contents, (std::vector<std::uint16_t>{b}));
    EXPECT_EQ(world.drop_held(), a);
    EXPECT_EQ(world.find_item(box)->contents, (std::vector<std::uint16_t>{a, b}));
    // A loose item drops back where it was.
    const std::uint16_t loose = place_new(shape::scenery, 100, 200, 30);
    world.take_item(loose);
    // Taking a loose item unlinks it from its grid cell; dropping relinks it at the same spot.
    EXPECT_TRUE(world.cell_items(0, 0).empty());
    EXPECT_EQ(world.drop_held(), loose);
    EXPECT_EQ(world.cell_items(0, 0).size(), 1u);
    // With the held stack empty, drop_held returns 0.
    EXPECT_EQ(world.drop_held(), 0);
}

TEST_F(HeldItemsTest, PlaceClampsZAndLeavesPositionsOutsideTheGridUnlinked) {
    log_hooks();
    world.update_fast_area(cell_pos(0), cell_pos(0));
    const std::uint16_t high = place_new(shape::actor, 100, 100, 300);
    // z 300 is clamped to 250.
    EXPECT_EQ(world.find_item(high)->z, 250);
    EXPECT_TRUE(world.find_item(high)->has(item_flag::in_view));
    log.clear();
    // x 40000 lies off the grid. The item leaves view and gets cell -1, and the hooks see a kill
    // and then event 16, in that order.
    world.move_item(high, 40000, 100, 0);
    EXPECT_FALSE(world.find_item(high)->has(item_flag::in_view));
    EXPECT_EQ(world.cell_grid().item_cell(high), -1);
    EXPECT_EQ(log, (std::vector<std::string>{"kill " + std::to_string(high), "event 16 " + std::to_string(high)}));
    // place_held with nothing held returns 0.
    EXPECT_EQ(world.place_held(0, 0, 0), 0);
}

TEST_F(HeldItemsTest, MoveDoesNothingForAHeldItemBelowTheTop) {
    const std::uint16_t below = world.create_item(shape::scenery, 0);
    const std::uint16_t top = world.create_item(shape::scenery, 0);
    // below lies under top on the held stack, so this move is ignored and below stays held.
    world.move_item(below, 500, 500, 0);
    EXPECT_EQ(world.held, (std::vector<std::uint16_t>{below, top}));
    world.move_item(top, 500, 500, 0);
    EXPECT_EQ(world.held, (std::vector<std::uint16_t>{below}));
    EXPECT_EQ(world.find_item(top)->x, 500);
}

TEST_F(HeldItemsTest, MovingTheReticleTargetRaisesAim) {
    log_hooks();
    const std::uint16_t target = place_new(shape::weapon, 100, 100);
    world.reticle_target = target;
    log.clear();
    world.move_item(target, 200, 300, 4);
    // With reticle_on cleared, the second move raises no aim.
    world.reticle_on = 0;
    world.move_item(target, 250, 300, 4);
    EXPECT_EQ(log, (std::vector<std::string>{"aim " + std::to_string(target) + " 200 300 4"}));
}

TEST_F(HeldItemsTest, ShieldSpriteFollowsThePlayer) {
    log_hooks();
    Item player;
    player.id = 1;
    player.x = 1000;
    player.y = 1000;
    player.z = 8;
    world.insert_item(player);
    const std::uint16_t sprite = place_new(shape::scenery, 1010, 990, 20);
    world.shield_sprite_pid = 5;
    world.shield_sprite_item = sprite;
    world.reticle_target = sprite;
    world.followed_item = 0;  // the camera stays where it is
    log.clear();
    // The player moves by (+10, -5, 0). The shield sprite keeps its offset and lands at 1020, 985,
    // 20, raising aim because it is the reticle target.
    world.move_item(1, 1010, 995, 8);
    const Item& moved = *world.find_item(sprite);
    EXPECT_EQ((WorldPosition{moved.x, moved.y, moved.z}), (WorldPosition{1020, 985, 20}));
    EXPECT_EQ(log, (std::vector<std::string>{"aim " + std::to_string(sprite) + " 1020 985 20"}));
    // Without a shield sprite process, the sprite stops following.
    world.shield_sprite_pid = 0;
    world.move_item(1, 2000, 2000, 8);
    EXPECT_EQ(world.find_item(sprite)->x, 1020);
}

TEST_F(HeldItemsTest, TakingAnEquippedContainedItemClearsTheOwnersSlots) {
    const std::uint16_t npc = place_npc(shape::actor, 1000, 1000);
    Item gun;
    gun.id = 400;
    gun.parent = npc;
    gun.x = npc;
    gun.flags = item_flag::contained | item_flag::equipped;
    world.insert_item(gun);
    world.find_item(npc)->contents.push_back(400);
    // Slot 3 lies at inventory + 2 * 3: slots are 16-bit values, two bytes apart.
    world.set_npc_u16(npc, npc_field::inventory + 2 * 3, 400);
    // Taking the equipped gun empties its slot, clears equipped, removes it from the NPC's
    // contents and pushes it onto held.
    world.take_item(400);
    EXPECT_EQ(world.npc_slot_item(npc, 3), 0);
    EXPECT_FALSE(world.find_item(400)->has(item_flag::equipped));
    EXPECT_TRUE(world.find_item(npc)->contents.empty());
    EXPECT_EQ(world.held, (std::vector<std::uint16_t>{400}));
}

TEST_F(HeldItemsTest, WorldPositionIsTheOutermostContainers) {
    const std::uint16_t outer = place_new(shape::container, 3000, 4000, 20);
    const std::uint16_t middle = put_new(shape::container, outer);
    const std::uint16_t inner = put_new(shape::scenery, middle);
    EXPECT_EQ(world.world_position(*world.find_item(inner)), (WorldPosition{3000, 4000, 20}));
    world.find_item(outer)->parent = middle;  // a cycle from damaged data still ends
    world.find_item(outer)->flags |= item_flag::contained;
    // The result is ignored; the check is only that the walk returns.
    world.world_position(*world.find_item(inner));
    // A chain ending at a missing parent gives the last item found: the middle container, whose
    // x holds the id of the container it lay in.
    world.find_item(middle)->parent = 9999;
    EXPECT_EQ(world.world_position(*world.find_item(inner)), (WorldPosition{outer, 0, 0}));
}

}  // namespace
}  // namespace halvrost::testing
