/*
 * Tests the palette fade helpers: luminance weights, grey palettes, PaletteFade, and the kernel
 * processes that run a fade and wait for it. Each step() moves the shown palette toward the target
 * in 6-bit units and returns false once no further step is due. PaletteFaderProcess drives the
 * fade at a given frequency and holds a pause flag while it runs. FadeWaitProcess clears that flag
 * once the fader it waits on is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "world/kernel/kernel.h"
#include "world/kernel/process_types.h"
#include "world/palette_fade.h"
#include "world/palette_fader.h"

namespace halvrost {
namespace {

Palette filled(std::uint8_t value) {
    Palette palette;
    palette.fill(value);
    return palette;
}

// About one 60 Hz period in microseconds, so a 60 Hz fader takes one step per advance.
constexpr std::uint32_t tick_us = 16'667;

TEST(Luminance, WeightsAndRounding) {
    // Full red, green and blue weigh 18, 36 and 7 out of 63, and (1, 1, 0) rounds down to 0.
    EXPECT_EQ(luminance(63, 63, 63), 63);
    EXPECT_EQ(luminance(63, 0, 0), 18);
    EXPECT_EQ(luminance(0, 63, 0), 36);
    EXPECT_EQ(luminance(0, 0, 63), 7);
    EXPECT_EQ(luminance(1, 1, 0), 0);
}

TEST(GreyPalette, EachColourBecomesItsLuminanceWidened) {
    Palette source{};
    source[3] = 252;  // colour 1 pure red: 6-bit 63
    source[7] = 255;  // colour 2 pure green
    // The source and the destination may be the same palette.
    grey_palette(source, source);
    EXPECT_EQ(source[0], 0);
    for (int c = 3; c < 6; ++c) EXPECT_EQ(source[c], 73) << c;  // 18 widened
    for (int c = 6; c < 9; ++c) EXPECT_EQ(source[c], 146) << c;  // 36 widened
}

TEST(PaletteFade, TenStepsWriteNinePalettes) {
    // Ten steps of one 6-bit unit each write 6-bit values 1 to 9 (widened 4 to 36). The tenth call
    // returns false, so the fade stops far short of 255.
    PaletteFade fade(filled(0), filled(255), 10, 1);
    Palette shown = filled(0);
    std::vector<int> written;
    while (fade.step(shown)) written.push_back(shown[0]);
    EXPECT_EQ(written, (std::vector<int>{4, 8, 12, 16, 20, 24, 28, 32, 36}));
    EXPECT_EQ(shown, filled(36));
}

TEST(PaletteFade, UnboundedFadeEndsWhenArrived) {
    // A step count of 0 means no count limit: the fade moves 6-bit 0 to 1 to 2 (8 narrows to 2)
    // and then returns false on arrival.
    PaletteFade fade(filled(0), filled(8), 0, 1);
    Palette shown{};
    EXPECT_TRUE(fade.step(shown));
    EXPECT_EQ(shown[5], 4);
    EXPECT_TRUE(fade.step(shown));
    EXPECT_EQ(shown[5], 8);
    EXPECT_FALSE(fade.step(shown));
}

TEST(PaletteFade, StepBelowOneStillMoves) {
    // A step value below 1 still moves one unit toward the target, so 6-bit 63 becomes 62.
    PaletteFade fade(filled(252), filled(0), -1, -5);
    Palette shown{};
    ASSERT_TRUE(fade.step(shown));
    EXPECT_EQ(shown[0], widen_component(62));
}

TEST(PaletteFade, LargeStepStopsAtTarget) {
    // A step of 50 toward 6-bit 10 (40) stops at 10 rather than going past it.
    PaletteFade fade(filled(0), filled(40), 0, 50);
    Palette shown{};
    ASSERT_TRUE(fade.step(shown));
    EXPECT_EQ(shown[0], widen_component(10));
}

class PaletteFaderTest : public ::testing::Test {
protected:
    std::uint16_t start(std::int32_t frequency, std::int32_t steps, bool release_always) {
        // Fades toward white in steps of one unit, holding the fixture's pause flag.
        return kernel.add_process(std::make_unique<PaletteFaderProcess>(palette, filled(255), frequency, steps, 1,
                                                                        &pause, release_always));
    }
    // Ticks the clock until the fader ends, counting the palettes it wrote.
    int writes_until_end(std::uint16_t pid) {
        int writes = 0;
        // Runs at most 100 ticks. A tick counts as a write when any byte of the palette changed.
        for (int i = 0; i < 100 && kernel.get_process(pid); ++i) {
            const Palette before = palette;
            kernel.advance_clock(tick_us);
            if (palette != before) ++writes;
        }
        return writes;
    }

    Kernel kernel;
    Palette palette = filled(0);
    std::uint8_t pause = 0;
};

TEST_F(PaletteFaderTest, FrequencyZeroIsImmediate) {
    Palette target{};
    target[0] = 255;
    target[1] = 130;  // quantised to 6 bits: 32, shown as 130
    // 131 also narrows to 32, so both components show as 130.
    target[2] = 131;
    const std::uint16_t pid = kernel.add_process(
        std::make_unique<PaletteFaderProcess>(palette, target, 0, 10, 1, &pause, false));
    EXPECT_EQ(palette[0], 255);
    EXPECT_EQ(palette[1], 130);
    EXPECT_EQ(palette[2], 130);
    // Frequency 0 applies the target at once, during construction. The process is already
    // terminated and never takes the pause flag.
    EXPECT_EQ(kernel.get_process(pid)->type, process_type::palette_fader);
    EXPECT_TRUE(kernel.get_process(pid)->terminated);
    EXPECT_EQ(pause, 0);
}

TEST_F(PaletteFaderTest, NegativeFrequencyIsImmediate) {
    start(-30, 10, false);
    EXPECT_EQ(palette, filled(255));
}

TEST_F(PaletteFaderTest, FadesOncePerTickAndHoldsThePause) {
    const std::uint16_t pid = start(60, 10, false);
    EXPECT_EQ(pause, 1);
    // Ten steps at 60 Hz write nine palettes, one per tick, ending at 36. The pause flag drops
    // back to 0 when the fader ends.
    EXPECT_EQ(writes_until_end(pid), 9);
    EXPECT_EQ(palette, filled(36));
    EXPECT_EQ(pause, 0);
}

TEST_F(PaletteFaderTest, PauseReleaseAtTheEnd) {
    struct Case {
        std::uint8_t before;
        bool release_always;
        std::uint8_t after;
    };
    // The fader always sets the flag to 1. When it ends, it clears the flag only if the flag was 0
    // before or release_always is set.
    for (const Case c : {Case{0, false, 0}, Case{1, false, 1}, Case{1, true, 0}, Case{0, true, 0}}) {
        Kernel fresh;
        Palette shown{};
        std::uint8_t flag = c.before;
        // With step count 0 and a target of 6-bit 1, the fade ends after one write, well within
        // the five ticks.
        fresh.add_process(std::make_unique<PaletteFaderProcess>(shown, filled(4), 60, 0, 1, &flag, c.release_always));
        EXPECT_EQ(flag, 1);
        for (int i = 0; i < 5; ++i) fresh.advance_clock(tick_us);
        EXPECT_EQ(flag, c.after) << int(c.before) << c.release_always;
    }
}

TEST_F(PaletteFaderTest, FadeWaitClearsTheFlagAfterTheFade) {
    pause = 1;
    const std::uint16_t fader = start(60, 3, false);
    kernel.add_process(std::make_unique<FadeWaitProcess>(fader, pause));
    kernel.run_frame();
    // While the fader still runs, the waiter leaves the flag set.
    EXPECT_EQ(pause, 1);
    for (int i = 0; i < 3; ++i) kernel.advance_clock(tick_us);
    EXPECT_EQ(kernel.get_process(fader), nullptr);
    EXPECT_EQ(pause, 1);  // the fader does not release a pause it did not set
    kernel.run_frame();
    // On the first frame after the fader is gone, the waiter clears the flag.
    EXPECT_EQ(pause, 0);
}

TEST_F(PaletteFaderTest, FadeWaitWithoutAFadeClearsAtOnce) {
    pause = 1;
    // Waiting on a pid that has no process clears the flag on the first frame.
    kernel.add_process(std::make_unique<FadeWaitProcess>(999, pause));
    kernel.run_frame();
    EXPECT_EQ(pause, 0);
}

}  // namespace
}  // namespace halvrost
