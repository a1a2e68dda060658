// The auto-aim choice: keeping the current target, the preference for NPCs and flag-0x10 shapes,
// the direction and the distance limit.
#include "combat_fixture.h"

namespace halvrost::testing {
namespace {

// Tests the auto-aim choice of choose_target for a player who faces +x on the firing range. It
// covers keeping the current target under precise aim, the order of preference among NPCs, flagged
// shapes and plain items, direction checks in eight and sixteen steps, and the 1024-unit limit.
// The fixture places the shooter and makes it the controlled NPC. The ahead helper then places
// candidates and puts them on the active list, which is the only pool the choice draws from.
constexpr std::uint16_t flagged_shape = 13;  // ShapeInfo flag 0x10
constexpr std::uint16_t plain_shape = sample::collision_shape::crate;

class ChooseTargetTest : public CombatTest {
protected:
    ChooseTargetTest() {
        place_npc(item_id::player, sample::collision_shape::actor, shooter_at, 100, 4);
        world.controlled_npc = item_id::player;
    }

    // An item ahead of the shooter in +x (direction 4), on the list of active items.
    std::uint16_t ahead(std::uint16_t shape, std::int32_t distance, std::int32_t dy = 0) {
        const WorldPosition at{shooter_at.x + distance, shooter_at.y + dy, 0};
        // Only the actor shape is placed as an NPC, using consecutive ids from 10 while they are
        // still NPC ids. Every other shape becomes a plain item.
        const std::uint16_t id = is_npc_id(next_npc) && shape == sample::collision_shape::actor
                                     ? place_npc(next_npc++, shape, at)
                                     : place(shape, at);
        const auto& active = world.active_list().slots();
        // Adds the item to the active list only if it is not there yet, so no id is listed twice.
        if (!std::count(active.begin(), active.end(), id)) world.add_active(id);
        return id;
    }

    std::uint16_t choose(std::uint32_t direction = 4, bool sixteen = false, bool with_anim = true) const {
        // Passing no animation table turns off the line-of-fire test, which the first test relies
        // on.
        return world.choose_target(item_id::player, direction, sixteen, with_anim ? &anim : nullptr);
    }

    const WorldPosition shooter_at{range::centre - 500, range::centre - 450, 0};
    std::uint16_t next_npc = 10;
};

TEST_F(ChooseTargetTest, KeepsTheCurrentTargetWithin1024UnitsOnlyWithPreciseAim) {
    world.clear_active_list();
    const std::uint16_t far = ahead(plain_shape, 900);
    const std::uint16_t near = ahead(plain_shape, 200);
    // The current target is 900 units away and a plain item stands nearer at 200. Only precise aim
    // together with the animation table keeps the far one.
    world.auto_aim_item = far;

    world.precise_aim = 1;
    EXPECT_EQ(choose(), far);
    EXPECT_EQ(choose(4, false, false), near) << "without the animation table there is no line-of-fire test";
    world.precise_aim = 0;
    EXPECT_EQ(choose(), near);

    world.precise_aim = 1;
    // Moving it out to 1100 units puts it past the 1024 limit. After moving it back to 900,
    // removing it from the active list must also drop it.
    world.move_item(far, shooter_at.x + 1100, shooter_at.y, 0);
    EXPECT_EQ(choose(), near) << "beyond 1024 units";
    world.move_item(far, shooter_at.x + 900, shooter_at.y, 0);
    world.remove_active(far);
    EXPECT_EQ(choose(), near) << "off the list of active items";
}

TEST_F(ChooseTargetTest, PrefersNpcsThenFlaggedShapesThenTheNearest) {
    struct Case {
        const char* name;
        std::uint16_t first_shape;
        std::int32_t first_distance;
        std::uint16_t second_shape;
        std::int32_t second_distance;
        // The first item is at dy 0 and the second at dy 40, so the two never share a spot.
        int expected;  // 1 or 2: which was chosen
    } cases[] = {
        {"nearer plain item", plain_shape, 600, plain_shape, 300, 2},
        {"NPC before a nearer item", sample::collision_shape::actor, 800, plain_shape, 100, 1},
        {"NPC after a nearer item", plain_shape, 100, sample::collision_shape::actor, 800, 2},
        {"flagged shape over a nearer item", flagged_shape, 700, plain_shape, 100, 1},
        {"nearer NPC", sample::collision_shape::actor, 700, sample::collision_shape::actor, 300, 2},
    };
    // An NPC wins over a nearer plain item whichever order they were added in. A flagged shape
    // also beats a nearer plain item. Between two candidates of the same kind, the nearer one
    // wins.
    for (const Case& c : cases) {
        world.clear_active_list();
        const std::uint16_t first = ahead(c.first_shape, c.first_distance, 0);
        const std::uint16_t second = ahead(c.second_shape, c.second_distance, 40);
        EXPECT_EQ(choose(), c.expected == 1 ? first : second) << c.name;
        world.destroy_item(first);
        world.destroy_item(second);
    }
}

TEST_F(ChooseTargetTest, ChoosesOnlyInTheAskedDirectionAndBelow1025Units) {
    struct Case {
        const char* name;
        std::int32_t dx, dy;
        std::uint32_t direction;
        bool sixteen;
        bool chosen;
    } cases[] = {
        {"1024 units ahead", 1024, 0, 4, false, true},
        {"1025 units ahead", 1025, 0, 4, false, false},
        {"behind", -300, 0, 4, false, false},
        {"diagonal in eight directions", 300, 300, 6, false, true},
        {"between two of eight directions", 300, 150, 5, false, false},
        {"the same in sixteen directions", 300, 150, 5, true, true},
    };
    // The item at (300, 150) is rejected for direction 5 in eight directions but chosen in
    // sixteen, so the same offset depends on the direction mode.
    for (const Case& c : cases) {
        world.clear_active_list();
        const std::uint16_t item = ahead(plain_shape, c.dx, c.dy);
        EXPECT_EQ(choose(c.direction, c.sixteen), c.chosen ? item : 0) << c.name;
        world.destroy_item(item);
    }
    // A shooter id with no item yields 0 instead of a target.
    EXPECT_EQ(world.choose_target(4000, 4, false, nullptr), 0) << "missing shooter";
}

}  // namespace
}  // namespace halvrost::testing
