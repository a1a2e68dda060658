/*
 * Tests the palette cycler. Each cycle() steps colour ramps and rotates entries in the world's
 * base palette, then copies the changed entries into the shown palette. The fixture fills the base
 * palette with known 6-bit values widened to 8 bits, and six_bit narrows them back for comparison.
 * The last test runs the cycler in a kernel to show that it skips cycles while a fader holds
 * palette_override.
 */
#include "world/palette_cycle.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gamedata/random.h"
#include "world/kernel/kernel.h"
#include "world/kernel/process_types.h"
#include "world/palette_fader.h"
#include "world_fixture.h"

namespace halvrost {
namespace {

class PaletteCycleTest : public testing::WorldTest {
protected:
    PaletteCycleTest() {
        // Byte i gets the value i%64, so entry e, component c starts at (3e+c)%64. This lets
        // rotated entries and untouched entries be told apart.
        for (std::size_t i = 0; i < 768; ++i) world.base_palette[i] = widen_component(static_cast<std::uint8_t>(i % 64));
        world.palette = world.base_palette;
    }
    // Shifting right by 2 undoes the widening and gives the 6-bit component, 0 to 63.
    std::uint8_t six_bit(const Palette& palette, std::size_t entry, std::size_t component) const {
        return static_cast<std::uint8_t>(palette[3 * entry + component] >> 2);
    }

    PaletteCycleProcess cycler{world};
};

TEST_F(PaletteCycleTest, RunsAt30HzUnderModalScreens) {
    EXPECT_EQ(cycler.type, process_type::palette_cycle);
    EXPECT_EQ(cycler.frequency, 30u);
    EXPECT_TRUE(cycler.runs_under_modal);
    // The cycler is driven by its 30 Hz clock rather than by frames, and it keeps running under
    // modal screens.
    EXPECT_FALSE(cycler.runs_in_frames());
}

TEST_F(PaletteCycleTest, RampZeroStepsRedByTwoAndWraps) {
    std::vector<int> reds;
    for (int i = 0; i < 33; ++i) {
        // Entry 8's red goes 2, 4, … 62 over 31 cycles, then wraps to 0 and 2. After each cycle
        // the shown palette matches the base palette.
        cycler.cycle();
        reds.push_back(six_bit(world.base_palette, 8, 0));
        EXPECT_EQ(six_bit(world.palette, 8, 0), reds.back());
    }
    std::vector<int> expected;
    for (int i = 1; i < 32; ++i) expected.push_back(2 * i);
    expected.push_back(0);
    expected.push_back(2);
    EXPECT_EQ(reds, expected);
}

TEST_F(PaletteCycleTest, RotatesEntriesOneToSeven) {
    const Palette before = world.base_palette;
    cycler.cycle();
    // Entries 1 to 7 rotate down by one: entry n takes entry n+1's old colour, and entry 7 (bytes
    // 21 to 23) takes entry 1's. Entries 0 and 15 stay as they were.
    for (std::size_t entry = 1; entry <= 6; ++entry)
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_EQ(world.base_palette[3 * entry + c], before[3 * (entry + 1) + c]) << entry;
    for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(world.base_palette[21 + c], before[3 + c]);
    EXPECT_EQ(world.base_palette[0], before[0]);
    EXPECT_EQ(world.base_palette[3 * 15], before[3 * 15]);
}

TEST_F(PaletteCycleTest, StartingRampsAndComponentsThatStep) {
    cycler.cycle();
    // Entries 10 and 11 start from red 31 and blue 31.
    EXPECT_EQ(six_bit(world.base_palette, 10, 0), 33);
    EXPECT_EQ(six_bit(world.base_palette, 11, 2), 33);
    // There is one row for each of entries 8 to 14 after a single cycle. Each listed component
    // steps by 2 from 0, except that entries 10 and 11 start from 31.
    const std::vector<std::array<int, 3>> expected{{2, 0, 0}, {0, 0, 2}, {33, 0, 0}, {0, 0, 33},
                                                   {2, 2, 0}, {2, 2, 2}, {0, 2, 0}};
    for (std::size_t r = 0; r < expected.size(); ++r)
        for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(six_bit(world.base_palette, 8 + r, c), expected[r][c]) << r;
}

TEST_F(PaletteCycleTest, RandomRampAddsThreeDrawsAfterWrapping) {
    // After 31 cycles, entry 14's green reaches 62. On the next cycle it wraps, and its three
    // components take three draws of random_mod(…, 10). The world's random state ends exactly
    // three draws further on.
    for (int i = 0; i < 31; ++i) cycler.cycle();
    EXPECT_EQ(six_bit(world.base_palette, 14, 1), 62);
    std::uint32_t state = world.random_state;
    std::array<int, 3> expected{};
    for (int& component : expected) component = random_mod(state, 10);
    cycler.cycle();
    for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(six_bit(world.base_palette, 14, c), expected[c]);
    EXPECT_EQ(world.random_state, state);
}

TEST_F(PaletteCycleTest, OnlyEntriesOneToFourteenOfThePaletteChange) {
    // The palette goes through 6 bits: the other entries keep values that survive that.
    world.palette.fill(widen_component(50));
    cycler.cycle();
    for (std::size_t i = 0; i < 768; ++i) {
        if (i >= 3 && i < 45) {
            EXPECT_EQ(world.palette[i], world.base_palette[i]) << i;
        } else {
            EXPECT_EQ(world.palette[i], widen_component(50)) << i;
        }
    }
}

TEST_F(PaletteCycleTest, PausesWhileAFadeHoldsTheOverride) {
    Kernel kernel;
    kernel.add_process(std::make_unique<PaletteCycleProcess>(world));
    // Each call advances the clock by about one 30 Hz period, so the cycler runs once per call.
    const auto tick = [&] { kernel.advance_clock(33'334); };
    tick();
    EXPECT_EQ(six_bit(world.base_palette, 8, 0), 2);
    Palette target{};
    // The fader raises palette_override to 1. With 3 steps it drops back to 0 on the third tick,
    // and only after that does the ramp move from 2 to 4.
    kernel.add_process(std::make_unique<PaletteFaderProcess>(world.palette, target, 30, 3, 1,
                                                             &world.palette_override, false));
    EXPECT_EQ(world.palette_override, 1);
    tick();
    tick();
    EXPECT_EQ(six_bit(world.base_palette, 8, 0), 2);
    tick();
    EXPECT_EQ(world.palette_override, 0);
    tick();
    EXPECT_EQ(six_bit(world.base_palette, 8, 0), 4);
}

}  // namespace
}  // namespace halvrost
