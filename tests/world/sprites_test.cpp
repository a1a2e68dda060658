/*
 * Tests the sprite processes that start_sprite and start_effect_sprite create. Each sprite steps
 * its shape through frames from a first to a last frame, waiting a delay in kernel ticks between
 * frames. A sprite shows its frames on a world item, or on an aim slot for the marker shape, and
 * ends when the range is done. The fixture's tick() advances the kernel clock by 16,667 µs and
 * runs one frame, so the loops count kernel ticks. Other tests cover lifted positions, clearing of
 * the world's shield and reticle fields, and the order of random draws, sound and rumble in effect
 * sprites.
 */
#include "world/sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "fake_audio.h"
#include "gamedata/random.h"
#include "world/kernel/kernel.h"
#include "world/kernel/process_types.h"
#include "world_fixture.h"

namespace halvrost {
namespace {

// A shape for which sprite_offset reports no offset, so its sprites stay where they are started;
// effect kinds 1, 2, 11 and 13 also pick it.
constexpr std::uint16_t plain_sprite = 472;

// Each test gets a fresh kernel next to the world from WorldTest; sprites advance only when tick()
// is called.
class SpriteTest : public testing::WorldTest {
protected:
    // Casts the kernel's process back to its sprite type; pid must name a live sprite process, as
    // every caller here gets it from start_sprite or start_effect_sprite.
    SpriteProcess& sprite(std::uint16_t pid) { return static_cast<SpriteProcess&>(*kernel.get_process(pid)); }
    // One kernel tick and frame.
    void tick() {
        // 16,667 µs makes exactly one kernel tick (KernelClock shows 20 µs left over), so each
        // tick() counts once against a sprite's delay.
        kernel.advance_clock(16'667);
        kernel.run_frame();
    }

    Kernel kernel;
};

TEST_F(SpriteTest, ShowsEveryFrameAtItsDelayThenRemovesItsItem) {
    // Frames 0 to 39 with a delay of 3 ticks; the sprite's item is placed at the given position
    // with effect 1.
    const std::uint16_t pid = start_sprite(kernel, world, plain_sprite, 0, 39, 3, {1000, 1000, 8});
    ASSERT_NE(pid, 0);
    EXPECT_EQ(sprite(pid).type, process_type::sprite);
    const std::uint16_t item = sprite(pid).sprite_item();
    ASSERT_NE(world.find_item(item), nullptr);
    EXPECT_EQ(world.find_item(item)->effect, 1);
    EXPECT_EQ(world.find_item(item)->x, 1000);
    std::vector<int> shown{world.find_item(item)->frame};
    int ticks = 0;
    // The 500-tick cap only keeps a sprite that never ends from stalling the test; a frame is
    // recorded each time the item's frame changes.
    while (kernel.get_process(pid) && ticks < 500) {
        tick();
        ++ticks;
        if (const Item* it = world.find_item(item); it && it->frame != shown.back()) shown.push_back(it->frame);
    }
    EXPECT_EQ(shown.size(), 40u);
    EXPECT_EQ(shown.back(), 39);
    // 39 frame changes at 3 ticks each make 117 ticks; the bounds leave a little room at the start
    // and the end.
    EXPECT_GE(ticks, 117);
    EXPECT_LE(ticks, 121);
    // Ending the sprite also removes its item from the world.
    EXPECT_EQ(world.find_item(item), nullptr);
}

TEST_F(SpriteTest, ReversedRangeCountsDown) {
    // First 5, last 2, delay 1: a first frame above the last steps downward and shows both ends.
    const std::uint16_t pid = start_sprite(kernel, world, plain_sprite, 5, 2, 1, {1000, 1000, 0});
    const std::uint16_t item = sprite(pid).sprite_item();
    std::vector<int> shown{world.find_item(item)->frame};
    for (int i = 0; i < 20 && kernel.get_process(pid); ++i) {
        tick();
        if (const Item* it = world.find_item(item); it && it->frame != shown.back()) shown.push_back(it->frame);
    }
    EXPECT_EQ(shown, (std::vector<int>{5, 4, 3, 2}));
    EXPECT_EQ(kernel.get_process(pid), nullptr);
}

TEST_F(SpriteTest, ScriptParametersNeverHang) {
    struct Case {
        std::int32_t first, last, delay;
        int max_frames;
    };
    // A negative delay runs a frame a kernel frame; a negative frame ends the sprite.
    for (const Case c : {Case{0, 3, -5, 4}, Case{-3, 5, 1, 1}, Case{2, -4, 1, 3}, Case{7, 7, 2, 1}}) {
        // All cases share the fixture's kernel and world, one sprite after another; the 100-tick
        // cap only stops a hang.
        const std::uint16_t pid = start_sprite(kernel, world, plain_sprite, c.first, c.last, c.delay, {100, 100, 0});
        int frames = 0;
        while (kernel.get_process(pid) && frames < 100) {
            tick();
            ++frames;
        }
        // The {7, 7, 2} case shows that a one-frame range ends within one tick despite its delay
        // of 2.
        EXPECT_LE(frames, c.max_frames) << c.first << " " << c.last << " " << c.delay;
        EXPECT_EQ(kernel.get_process(pid), nullptr);
    }
}

TEST_F(SpriteTest, LiftedShapesStandAboveEverything) {
    std::int32_t x = -1, y = -1;
    // Shape 472 has no offset: the call returns false and leaves x as it was, while 804 yields
    // (−8, −23).
    EXPECT_FALSE(sprite_offset(plain_sprite, x, y));
    EXPECT_EQ(x, -1);
    ASSERT_TRUE(sprite_offset(804, x, y));
    EXPECT_EQ(x, -8);
    EXPECT_EQ(y, -23);

    // c = 1000, d = 600: h = 200, e = 400 - 16 = 384.
    EXPECT_EQ(lifted_sprite_position({1000, 600, 16}, 152, 162), (WorldPosition{1448 + 152, 1048 + 162, 240}));
    // x = 40000 is -25536 as 16 bits: h = -13268, e = 41000 >> 2 = 10250; the y sum 34248 wraps.
    EXPECT_EQ(lifted_sprite_position({40000, 1000, 0}, 0, 0), (WorldPosition{7712, -31288, 240}));
    // An odd negative difference rounds down: c - d = -1 gives h = -1.
    EXPECT_EQ(lifted_sprite_position({0, 1, 0}, 0, 0), (WorldPosition{479, 481, 240}));

    // Shape 806 is lifted: its sprite lands where the first lifted_sprite_position check puts
    // {1000, 600, 16} with offsets 152 and 162, and its item stands at z 240.
    const std::uint16_t pid = start_sprite(kernel, world, 806, 0, 3, 1, {1000, 600, 16});
    EXPECT_EQ(sprite(pid).position(), (WorldPosition{1600, 1210, 240}));
    EXPECT_EQ(world.find_item(sprite(pid).sprite_item())->z, 240);
}

TEST_F(SpriteTest, MarkerSpriteTakesAScreenSlot) {
    // Slot 0 is taken, so the marker goes to slot 1; a marker sprite uses an aim slot instead of a
    // world item, hence sprite_item() is 0.
    world.aim_slots[0].shape = 5;
    const std::uint16_t pid = start_sprite(kernel, world, marker_sprite_shape, 0, 2, 1, {10, 20, 30});
    EXPECT_EQ(sprite(pid).sprite_item(), 0);
    EXPECT_EQ(sprite(pid).marker_slot(), 1);
    EXPECT_EQ(world.aim_slots[1].shape, marker_sprite_shape);
    EXPECT_EQ(world.aim_slots[1].x, 10);
    EXPECT_EQ(world.aim_slots[1].height, 30);
    // Starting the marker makes its slot the reticle's and records the sprite's pid there.
    EXPECT_EQ(world.reticle_slot, 1);
    EXPECT_EQ(world.reticle_sprite_pid, pid);
    tick();
    EXPECT_EQ(world.aim_slots[1].frame, 1);
    // Frames 0 to 2 at delay 1 are long over after six ticks in all.
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_EQ(kernel.get_process(pid), nullptr);
    // Still the reticle's slot: it rests on frame 5.
    EXPECT_EQ(world.aim_slots[1].shape, marker_sprite_shape);
    EXPECT_EQ(world.aim_slots[1].frame, 5);
    // The ended sprite no longer owns the reticle, yet its slot keeps the shape and the resting
    // frame.
    EXPECT_EQ(world.reticle_sprite_pid, 0);
}

TEST_F(SpriteTest, MarkerSlotNotTheReticlesIsCleared) {
    const std::uint16_t pid = start_sprite(kernel, world, marker_sprite_shape, 0, 0, 1, {10, 20, 30});
    // Moving reticle_slot away after the start makes slot 0 an ordinary slot, which the sprite
    // clears to shape 0 when its single frame ends.
    world.reticle_slot = 7;
    tick();
    EXPECT_EQ(kernel.get_process(pid), nullptr);
    EXPECT_EQ(world.aim_slots[0].shape, 0);
}

TEST_F(SpriteTest, MarkerSpriteWithEverySlotTakenStillRuns) {
    // Every slot holds shape 9, so no slot is free.
    for (AimSlot& slot : world.aim_slots) slot.shape = 9;
    const std::uint16_t pid = start_sprite(kernel, world, marker_sprite_shape, 0, 3, 1, {10, 20, 30});
    EXPECT_EQ(sprite(pid).marker_slot(), -1);
    EXPECT_EQ(world.reticle_sprite_pid, 0);
    int frames = 0;
    while (kernel.get_process(pid) && frames < 50) {
        tick();
        ++frames;
    }
    // Without a slot, frames 0 to 3 still take one tick each, the sprite ends on the fourth tick,
    // and every slot keeps shape 9.
    EXPECT_EQ(frames, 4);
    for (const AimSlot& slot : world.aim_slots) EXPECT_EQ(slot.shape, 9);
}

TEST_F(SpriteTest, EndingClearsTheShieldSprite) {
    const std::uint16_t pid = start_sprite(kernel, world, plain_sprite, 0, 1, 1, {100, 100, 0});
    // The world is told that this sprite and its item are the shield; kill(0) ends it at once
    // without a tick, and that ending zeroes both fields.
    world.shield_sprite_pid = pid;
    world.shield_sprite_item = sprite(pid).sprite_item();
    kernel.get_process(pid)->kill(0);
    EXPECT_EQ(world.shield_sprite_pid, 0);
    EXPECT_EQ(world.shield_sprite_item, 0);
}

TEST_F(SpriteTest, EffectSpritesByKind) {
    struct Case {
        std::int32_t kind;
        std::vector<std::uint16_t> shapes;
        std::vector<std::pair<int, int>> frame_groups;
    };
    const std::vector<std::pair<int, int>> all_frames{{0, 39}};
    // Each kind lists the shapes it may pick and the frame groups it may play; kinds 3, 4 and 10
    // play the whole 0 to 39 range, and kind 99 gets the same shape and frames as kind 7.
    for (const Case& c : std::vector<Case>{{1, {472}, {{0, 4}, {5, 8}, {9, 12}, {13, 16}}},
                                           {2, {472}, {{0, 4}, {5, 8}, {9, 12}, {13, 16}}},
                                           {3, {806, 800, 801}, all_frames},
                                           {4, {806, 800, 801}, all_frames},
                                           {10, {796, 799, 802}, all_frames},
                                           {6, {1400}, {{0, 4}, {5, 9}, {10, 14}}},
                                           {7, {1335}, {{0, 10}}},
                                           {11, {472}, {{0, 4}, {5, 8}, {9, 12}, {13, 16}}},
                                           {13, {472}, {{0, 4}, {5, 8}, {9, 12}, {13, 16}}},
                                           {14, {1387}, {{0, 5}, {6, 11}, {12, 17}}},
                                           {15, {1435}, {{0, 3}, {4, 7}}},
                                           {99, {1335}, {{0, 10}}}}) {
        // All kinds start at the same spot in the one shared world, one after another.
        const std::uint16_t pid = start_effect_sprite(kernel, world, c.kind, {3000, 3000, 0});
        EXPECT_NE(std::find(c.shapes.begin(), c.shapes.end(), sprite(pid).shape()), c.shapes.end()) << c.kind;
        // Every frame of one group, shown at the effect delay of 3 ticks.
        const std::uint16_t item = sprite(pid).sprite_item();
        std::vector<int> shown{world.find_item(item)->frame};
        int ticks = 0;
        for (; ticks < 200 && kernel.get_process(pid); ++ticks) {
            tick();
            if (const Item* it = world.find_item(item); it && it->frame != shown.back()) shown.push_back(it->frame);
        }
        const auto group = std::ranges::find_if(c.frame_groups, [&](const std::pair<int, int>& g) {
            return g.first == shown.front() && g.second == shown.back();
        });
        ASSERT_NE(group, c.frame_groups.end()) << c.kind << ": " << shown.front() << "-" << shown.back();
        EXPECT_EQ(shown.size(), static_cast<std::size_t>(group->second - group->first + 1)) << c.kind;
        // For example, kind 6's group 5 to 9 shows 5 frames over 3 × 4 + 1 = 13 ticks.
        EXPECT_EQ(ticks, 3 * (group->second - group->first) + 1) << c.kind;
    }
}

TEST_F(SpriteTest, EffectSpriteDrawsInAFixedOrder) {
    testing::FakeAudio audio;
    world.audio = &audio;
    std::vector<std::int32_t> rumbles;
    world.install_hooks([&](WorldHooks& hooks) { hooks.rumble = [&](std::int32_t s) { rumbles.push_back(s); }; });

    // Kind 3: the shape from the LCG, then the sound from the LCG.
    world.lcg_state = 1;
    // A copy seeded like world.lcg_state replays the draws that start_effect_sprite should make,
    // in the same order.
    std::uint32_t lcg = 1;
    const std::array<std::uint16_t, 3> shapes{806, 800, 801};
    const std::array<std::int32_t, 3> sounds{28, 108, 62};
    const std::uint16_t shape = shapes[static_cast<std::size_t>(lcg_random(lcg, 3))];
    const std::int32_t sound = sounds[static_cast<std::size_t>(lcg_random(lcg, 3))];
    // Kind 3 must leave the x3 generator in world.random_state untouched.
    const std::uint32_t x3_before = world.random_state;
    const std::uint16_t pid = start_effect_sprite(kernel, world, 3, {3000, 3000, 0});
    EXPECT_EQ(sprite(pid).shape(), shape);
    // Equal states mean exactly two LCG draws were made, shape first and then sound.
    EXPECT_EQ(world.lcg_state, lcg);
    EXPECT_EQ(world.random_state, x3_before);
    // One effect sound with 64 255 0 after the draws, and one rumble of 1 through the hook.
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"effect " + std::to_string(sound) + " 64 255 0"}));
    EXPECT_EQ(rumbles, (std::vector<std::int32_t>{1}));

    // Kind 1: the frame group from the x3 generator, then the sound from the LCG.
    audio.calls.clear();
    std::uint32_t x3 = world.random_state;
    // Drawing on a copy predicts kind 1's frame group, one of the four groups starting at 0, 5, 9
    // or 13.
    const std::int16_t group = random_in_range(x3, 0, 3);
    const std::array<std::int32_t, 4> group_first{0, 5, 9, 13};
    const std::uint16_t bullet = start_effect_sprite(kernel, world, 1, {3000, 3000, 0});
    EXPECT_EQ(sprite(bullet).current_frame(), group_first[static_cast<std::size_t>(group)]);
    // Exactly one x3 draw is made; the sound still comes from the LCG and plays once.
    EXPECT_EQ(world.random_state, x3);
    EXPECT_EQ(audio.calls.size(), 1u);

    // Kind 7: one LCG draw of 4 decides the sound: 0 gives 72, 1 gives 5, else none.
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        audio.calls.clear();
        world.lcg_state = seed;
        std::uint32_t copy = seed;
        // The same seed on a copy: a roll of 0 or 1 picks a sound, 2 or 3 plays nothing.
        const std::int32_t roll = lcg_random(copy, 4);
        start_effect_sprite(kernel, world, 7, {3000, 3000, 0});
        const std::vector<std::string> expected =
            roll == 0 ? std::vector<std::string>{"effect 72 64 255 0"}
            : roll == 1 ? std::vector<std::string>{"effect 5 64 255 0"}
                        : std::vector<std::string>{};
        EXPECT_EQ(audio.calls, expected) << seed;
    }
}

TEST_F(SpriteTest, EffectSpriteWithoutAudioOrHooks) {
    // Nothing in this test sets world.audio or installs hooks, so kind 4 starts with no receiver
    // for sound or rumble and must still give a process.
    const std::uint16_t pid = start_effect_sprite(kernel, world, 4, {3000, 3000, 0});
    EXPECT_NE(pid, 0);
}

}  // namespace
}  // namespace halvrost
