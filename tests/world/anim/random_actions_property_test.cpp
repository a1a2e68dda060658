// Random actions from damaged animation data and NPC records, played for a few hundred kernel
// frames: every animation must end quietly, without reading outside a table.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "anim_room_fixture.h"
#include "world/anim/simulate_actor_anim.h"
#include "world/kernel/process_types.h"

namespace halvrost::testing {
namespace {

class RandomActionsTest : public AnimRoomTest {
protected:
    // Draws uniformly from 0 to n - 1 using the fixture's seeded generator, so n must be at least
    // 1.
    std::uint32_t pick(std::uint32_t n) { return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random); }

    AnimAction random_action() {
        AnimAction action;
        // Gives 0 to 5 frames per direction; 0 makes an action with no frames at all.
        action.frames_per_direction = static_cast<std::uint8_t>(pick(6));
        action.flags1 = static_cast<std::uint8_t>(pick(256));
        action.flags2 = static_cast<std::uint8_t>(pick(256));
        action.flags3 = static_cast<std::uint8_t>(pick(256));
        // The frame list is sized to exactly directions times frames per direction for the flags
        // drawn above.
        action.frames.resize(std::size_t{action.directions()} * action.frames_per_direction);
        for (AnimFrame& frame : action.frames) {
            // Each frame is decoded from 8 random bytes, so every field of the frame can hold any
            // value.
            std::array<std::uint8_t, 8> raw{};
            for (std::uint8_t& b : raw) b = static_cast<std::uint8_t>(pick(256));
            frame = AnimFrame::decode(raw);
        }
        return action;
    }

    // Fills a record's direction, byte16, state, action and target with random values.
    void scramble_record(std::uint16_t id) {
        const auto record = world.npc_record(id);
        record[npc_field::direction] = static_cast<std::uint8_t>(pick(256));
        record[npc_field::byte16] = static_cast<std::uint8_t>(pick(256));
        // Every state bit except frozen is random; frozen is always cleared.
        record[npc_field::state] = static_cast<std::uint8_t>(pick(256) & ~npc_state::frozen);
        world.set_npc_u16(id, npc_field::action, static_cast<std::uint16_t>(pick(400)));
        world.set_npc_u16(id, npc_field::target, static_cast<std::uint16_t>(pick(300)));
    }

    // A fixed seed makes every run draw the same sequence, so a failure happens again the same
    // way.
    std::mt19937 random{20261214};
};

// Builds damaged action tables, runs random starts and simulations on 13 actors for 400 frames,
// and checks the animations end cleanly.
TEST_F(RandomActionsTest, DamagedActionsAndRecordsEndQuietly) {
    const std::vector<std::uint16_t> shapes{actor_shape::avatar, actor_shape::guard, actor_shape::drone};
    // About two of every three action numbers from 0 to 79 are replaced for each shape.
    for (const std::uint16_t shape : shapes)
        for (std::uint16_t number = 0; number < 80; ++number)
            if (pick(3) != 0) anim.set_action(shape, number, random_action());

    std::vector<std::uint16_t> actors{place_actor(item_id::player, actor_shape::avatar, open_x, open_y)};
    std::vector<std::uint16_t> actor_shapes{actor_shape::avatar};
    // Places twelve NPCs with ids 20 to 31, cycling through the three shapes, in a grid four wide
    // spaced 100 apart.
    for (std::uint16_t i = 0; i < 12; ++i) {
        actors.push_back(place_actor(static_cast<std::uint16_t>(20 + i), shapes[i % shapes.size()],
                                     open_x + 100 * (i % 4), open_y + 100 + 100 * (i / 4)));
        actor_shapes.push_back(shapes[i % shapes.size()]);
    }
    world.install_hooks([this](WorldHooks& hooks) {
        hooks.script_event = [this](std::uint16_t item, std::uint16_t event) {
            // The hook acts only on event 14; there it sometimes kills the actor's animation
            // process or destroys the actor in the middle of a run, but never the player.
            if (event != 14) return std::uint16_t{0};
            if (pick(20) == 0) kernel.kill_processes(item, process_type::actor_anim, 1);
            if (pick(40) == 0 && item != item_id::player) world.destroy_item(item);
            return std::uint16_t{0};
        };
    });

    int started = 0;
    for (int frame = 0; frame < 400; ++frame) {
        const std::uint32_t n = pick(static_cast<std::uint32_t>(actors.size()));
        const std::uint16_t actor = actors[n];
        // Actions that remove their actor at the end take it out of the world: it comes back.
        if (!world.find_item(actor) && pick(2) == 0) place_actor(actor, actor_shapes[n], open_x, open_y - 200);
        if (world.find_item(actor)) {
            if (pick(4) == 0) scramble_record(actor);
            // Queue caps of none, one and a very large value.
            const std::uint32_t caps[] = {0, 1, 10000};
            // Each draw has its own statement: the order of a call's arguments is unspecified.
            const auto action = static_cast<std::uint16_t>(pick(300));
            // Directions range from -20 to 279, so negative and out-of-range values are included.
            const std::int32_t direction = static_cast<std::int32_t>(pick(300)) - 20;
            const std::uint32_t cap = caps[pick(3)];
            // A start counts when it returns a nonzero process id.
            started += start(actor, action, direction, cap, static_cast<std::uint8_t>(pick(2))) != 0;
            // The simulation works on a copy of the position, so it must not move the actor.
            WorldPosition thought = position(actor);
            const auto thought_action = static_cast<std::uint16_t>(pick(300));
            simulate_actor_anim(world, anim, actor, thought_action, pick(300), thought, 0);
        }
        // Frameskip of 0, 1 or 2 changes how many steps each tick covers.
        world.frameskip = static_cast<std::int32_t>(pick(3));
        run_ticks(1);
        // Terminated processes are deleted every frame, so later lookups never find them.
        kernel.delete_terminated();
        // busy_holds must never go below zero, whatever order processes end in.
        ASSERT_GE(world.busy_holds, 0);
    }
    // More than 40 of the 400 tries must start, so the run really exercises animation.
    EXPECT_GT(started, 40);
    // After terminate_all and deletion, no actor may still count as animating.
    kernel.terminate_all();
    kernel.delete_terminated();
    for (const std::uint16_t actor : actors) EXPECT_FALSE(kernel.is_animating(actor));
}

}  // namespace
}  // namespace halvrost::testing
