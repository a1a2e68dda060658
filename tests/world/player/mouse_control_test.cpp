/*
 * Tests of MouseControl in the movement room. It turns mouse events into made-up key events sent
 * through a callback, which records each event and world.input_mode at that moment. It also queues
 * avatar animations and drags items chosen through a picker callback. Motion turns the avatar, the
 * right button walks or readies the weapon, and the left button fires or takes the search entry.
 * Dragging moves items along the floor, and dropping merges stacks.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "movement_fixture.h"
#include "world/player/mouse_control.h"

namespace halvrost::testing {
namespace {

using sample::collision_shape::coins, sample::collision_shape::crate;
using Started = std::vector<std::pair<std::uint16_t, std::int32_t>>;

constexpr std::uint8_t scan_up = 0x48, scan_left = 0x4B, scan_right = 0x4D, scan_space = 0x39;
constexpr std::uint16_t tower = 13;   // 64 x 64 x 80

// A key as the mouse control makes it up.
GameKeyEvent made_up(std::uint8_t scan, bool down, std::uint16_t modifiers) {
    // Keys made up by the mouse control are extended, have repeat 1 and carry the given modifier
    // word.
    return {.scan = scan, .modifiers = modifiers, .down = static_cast<std::uint8_t>(down), .extended = 1, .repeat = 1};
}

// The fire key the left button sends: a plain, unextended space with character 32.
GameKeyEvent space(bool down) {
    return {.character = 32, .scan = scan_space, .down = static_cast<std::uint8_t>(down), .repeat = 1};
}

class MouseControlTest : public MovementTest {
protected:
    MouseControlTest() {
        keys.key(0x2A, 0, true, key_mod::num_lock, 0, 0);  // a modifier word to pass on
        set_pose(0, 0);
    }

    // Pure motion with no buttons, at height 200.
    MouseEvent motion(std::int32_t x) const { return {mouse_event_type::motion, mouse_code::motion, 0, x, 200}; }
    // Left button events carry button mask 1, and right button events carry mask 2.
    MouseEvent left(std::uint8_t type, std::int32_t x = 100, std::int32_t y = 100) const {
        return {type, static_cast<std::uint8_t>(type == mouse_event_type::release ? mouse_code::left_release
                                                                                   : mouse_code::left_press),
                1, x, y};
    }
    MouseEvent right(std::uint8_t type) const {
        return {type, static_cast<std::uint8_t>(type == mouse_event_type::release ? mouse_code::right_release
                                                                                   : mouse_code::right_press),
                2, 320, 200};
    }

    std::vector<GameKeyEvent> sent;
    std::vector<std::uint8_t> input_modes;  // World::input_mode as each key was sent
    // Id of the item the picker reports under the pointer; 0 means the floor.
    std::uint16_t picked = 0;
    MouseControl mouse{kernel, world, anim, keys,
                       [this](const GameKeyEvent& event) {
                           sent.push_back(event);
                           input_modes.push_back(world.input_mode);
                       },
                       // Held items are not drawn, so nothing picks them.
                       {[this](std::int32_t, std::int32_t) {
                            // Returns the picked item only while it exists and is not held.
                            const Item* item = world.find_item(picked);
                            return item && !item->has(item_flag::held) ? picked : std::uint16_t{0};
                        },
                        [] { return std::pair<std::int32_t, std::int32_t>{0, 0}; }}};
};

// Motion is measured from x 320. At speed 2, +10 turns by 1 with a Right key, +2 turns nothing,
// and -120 turns by 15 with a Left key. In action 4 the same +10 turns by 5. A speed of 1000 is
// clamped, also giving 5. Each key goes out with input_mode 1, which is back at 0 afterwards, and
// handle_event's result says whether to recentre.
TEST_F(MouseControlTest, HorizontalMotionTurns) {
    struct Case {
        const char* name;
        std::int32_t x;
        std::int32_t speed;
        std::uint16_t cur;
        bool recentre;
        std::int32_t amount;
        std::vector<GameKeyEvent> keys_sent;
    };
    const std::uint16_t mods = keys.modifiers();
    const std::vector<Case> cases{
        {"ten to the right at speed 2", 330, 2, 0, true, 1, {made_up(scan_right, true, mods)}},
        {"two to the right turns nothing", 322, 2, 0, true, 0, {}},
        {"left", 200, 2, 0, true, 15, {made_up(scan_left, true, mods)}},
        {"no offset counts as left", 320, 3, 0, true, 0, {}},
        {"aiming turns faster", 330, 2, 4, true, 5, {made_up(scan_right, true, mods)}},
        {"speeds past the options' range are clamped", 330, 1000, 0, true, 5, {made_up(scan_right, true, mods)}},
        {"negative speeds too", 400, -7, 0, true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        input_modes.clear();
        set_pose(c.cur, 0);
        world.mouse_speed = c.speed;
        EXPECT_EQ(mouse.handle_event(motion(c.x)), c.recentre);
        EXPECT_EQ(world.mouse_turn_amount, c.amount);
        EXPECT_EQ(sent, c.keys_sent);
        for (const std::uint8_t mode : input_modes) EXPECT_EQ(mode, 1) << "a mouse turn";
        EXPECT_EQ(world.input_mode, 0);
    }
}

// With hack_mover the pointer is free and motion is not recentred. A busy player's motion is
// recentred but sends no key, and button presses neither send keys nor queue animations.
TEST_F(MouseControlTest, FreePointerAndBusyPlayer) {
    world.cheats.hack_mover = 1;
    EXPECT_FALSE(mouse.handle_event(motion(100)));
    world.cheats.hack_mover = 0;
    world.player_busy = 1;
    EXPECT_TRUE(mouse.handle_event(motion(100)));
    EXPECT_TRUE(sent.empty());
    // Buttons of a busy avatar do nothing.
    mouse.handle_event(right(mouse_event_type::press));
    mouse.handle_event(left(mouse_event_type::press));
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(queued_anims(avatar).empty());
}

// During the item search a left press takes the clip placed beside the avatar into the inventory
// and ends the search. Motion is not recentred, and the right button sends nothing.
TEST_F(MouseControlTest, DuringTheItemSearchALeftPressTakesTheEntry) {
    const Item* a = world.find_item(avatar);
    const std::uint16_t clip = world.create_item(830, 0);
    world.place_held(a->x + 40, a->y, 0);
    world.start_item_search(false);
    ASSERT_EQ(world.search_active, 1);
    EXPECT_FALSE(mouse.handle_event(motion(100))) << "not recentred";
    mouse.handle_event(right(mouse_event_type::press));
    EXPECT_TRUE(sent.empty());
    mouse.handle_event(left(mouse_event_type::press));
    EXPECT_EQ(world.find_in_inventory(830), clip);
    EXPECT_EQ(world.search_active, 0);
}

// A right press sends Up pressed, and each continue_action repeats it while the button is held.
// The release sends Up released, after which continue_action sends nothing.
TEST_F(MouseControlTest, HoldingTheRightButtonWalks) {
    const std::uint16_t mods = keys.modifiers();
    mouse.handle_event(right(mouse_event_type::press));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], made_up(scan_up, true, mods));
    mouse.continue_action();
    mouse.continue_action();
    EXPECT_EQ(sent.size(), 3u) << "an Up each tick";
    mouse.handle_event(right(mouse_event_type::release));
    EXPECT_EQ(sent.back(), made_up(scan_up, false, mods));
    mouse.continue_action();
    EXPECT_EQ(sent.size(), 4u);
}

// In crouched action 4 a right press queues 41 then 11 and sends no key while the avatar animates.
// Once it is idle in action 4, continue_action sends Up with left_alt as the modifier word instead
// of the key state's.
TEST_F(MouseControlTest, OutsideTheMoveActionsTheRightButtonLowersTheWeaponFirst) {
    set_pose(4, 0, pose::crouched);
    mouse.handle_event(right(mouse_event_type::press));
    EXPECT_EQ(queued_anims(avatar), (Started{{41, 16}, {11, 16}}));
    EXPECT_TRUE(sent.empty()) << "the NPC is animating";
    // Idle again but still outside the move actions: the walk goes with left Alt.
    set_pose(4, 0);
    mouse.continue_action();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], made_up(scan_up, true, key_mod::left_alt));
}

// A right double click in action 0 queues 7 and in action 4 queues 11. While an animation is
// queued, another double click adds nothing.
TEST_F(MouseControlTest, RightDoubleClicksReadyOrLowerTheWeapon) {
    mouse.handle_event(right(mouse_event_type::double_click));
    EXPECT_EQ(queued_anims(avatar), (Started{{7, 16}}));
    mouse.handle_event(right(mouse_event_type::double_click));
    EXPECT_EQ(queued_anims(avatar).size(), 1u) << "nothing while animating";
    set_pose(4, 0);
    mouse.handle_event(right(mouse_event_type::double_click));
    EXPECT_EQ(queued_anims(avatar), (Started{{11, 16}}));
}

// A left press sends a space press, and continue_action sends another each call, but none while an
// animation is playing. The release sends the space release.
TEST_F(MouseControlTest, HoldingTheLeftButtonFires) {
    mouse.handle_event(left(mouse_event_type::press));
    mouse.continue_action();
    EXPECT_EQ(sent, (std::vector<GameKeyEvent>{space(true), space(true)}));
    ASSERT_NE(start(avatar, 8, 0, 10000), 0);
    mouse.continue_action();
    EXPECT_EQ(sent.size(), 2u) << "not while animating";
    set_pose(0, 0);
    mouse.handle_event(left(mouse_event_type::release));
    EXPECT_EQ(sent.back(), space(false));
}

// hack_mover is set so a left press on a picked item starts a drag.
class DragTest : public MouseControlTest {
protected:
    DragTest() { world.cheats.hack_mover = 1; }

    // Creates the item and places it with place_held at the avatar's position plus the offset, at
    // height z.
    std::uint16_t place(std::uint16_t shape, std::int32_t dx, std::int32_t dy, std::int32_t z = 0) {
        const Item* a = world.find_item(avatar);
        const std::uint16_t id = world.create_item(shape, 0);
        world.place_held(a->x + dx, a->y + dy, z);
        return id;
    }

    // Default position when the item no longer exists.
    WorldPosition at(std::uint16_t id) const {
        const Item* item = world.find_item(id);
        return item ? WorldPosition{item->x, item->y, item->z} : WorldPosition{};
    }
};

// Grabbing leaves the crate where it lies. With nothing picked under the pointer, a pointer step
// of (10, 20) moves it by (50, 30) along the floor at z 0.
TEST_F(DragTest, DraggingOverEmptyFloorKeepsTheItemOnTheGround) {
    const std::uint16_t box = place(crate, 200, 0);
    const WorldPosition start = at(box);
    picked = box;
    mouse.handle_event(left(mouse_event_type::press, 100, 100));
    EXPECT_TRUE(mouse.dragging());
    EXPECT_EQ(at(box), start) << "grabbed where it lies";
    picked = 0;
    mouse.handle_event(MouseEvent{mouse_event_type::motion, mouse_code::motion, 1, 110, 120});
    EXPECT_EQ(at(box), (WorldPosition{start.x + 50, start.y + 30, 0}));
    mouse.handle_event(left(mouse_event_type::release, 110, 120));
    EXPECT_FALSE(mouse.dragging());
}

TEST_F(DragTest, DropPoints) {
    const std::uint16_t tall = place(tower, 400, 400, 220);  // top 300
    const std::uint16_t low = place(crate, 400, 400);
    // Both items are moved off their placed spots, the tall one far away, so the expected drop
    // points cannot come from where they were placed.
    world.find_item(tall)->x = 30000;
    world.find_item(tall)->y = 30000;
    world.find_item(low)->x = 200;
    world.find_item(low)->y = 500;
    struct Case {
        const char* name;
        std::uint16_t under;
        std::int32_t x, y;
        WorldPosition want;
    };
    // In the wrapped case, pointer (300, 0) gives y -300, stored in 16 bits as 65536 - 300 =
    // 65236.
    const std::vector<Case> cases{
        {"floor", 0, 100, 100, {300, 100, 0}},
        {"floor, wrapped into 16 bits", 0, 300, 0, {300, 65236, 0}},
        {"on a tall item the height starts at 250", tall, 100, 100, {800, 600, 250}},
        {"an item not under the pointer: at the footprint", low, 100, 100, {332, 132, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        picked = c.under;
        EXPECT_EQ(mouse.drop_point(c.x, c.y), c.want);
    }
}

// A coin stack of 3 dropped on a coin stack of 4 removes the heap and leaves the dragged stack
// holding 7.
TEST_F(DragTest, DroppingAStackOnItsLikeMergesThem) {
    const std::uint16_t dragged = place(coins, 200, 0);
    const std::uint16_t heap = place(coins, 200, 100);
    world.find_item(dragged)->quality = 3;
    world.find_item(heap)->quality = 4;
    picked = dragged;
    mouse.handle_event(left(mouse_event_type::press, 100, 100));
    picked = 0;
    // The floor is under the pointer during the motion; the heap is picked only at the release.
    mouse.handle_event(MouseEvent{mouse_event_type::motion, mouse_code::motion, 1, 100, 110});
    picked = heap;
    mouse.handle_event(left(mouse_event_type::release, 100, 110));
    EXPECT_EQ(world.find_item(heap), nullptr);
    ASSERT_NE(world.find_item(dragged), nullptr);
    EXPECT_EQ(world.find_item(dragged)->quality, 7);
}

}  // namespace
}  // namespace halvrost::testing
