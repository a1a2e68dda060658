/*
 * Checks that Mixer::render allocates no heap memory once its first block is done, with every
 * channel looping a sample and a module whose speed change lengthens its ticks; a second test
 * confirms that the counter does see an allocation.
 */
#include <gtest/gtest.h>

#include "audio/mixer.h"
#include "counting_allocator.h"
#include "mixer_fixture.h"
#include "module_fixture.h"

namespace halvrost::testing {
namespace {

TEST(RenderAllocation, NothingAfterTheFirstBlock) {
    Mixer mixer;
    // 300 bytes, each of value 50, used as the looping sample on every channel.
    const Bytes level(300, 50);
    for (int channel = 0; channel < Mixer::channel_count; ++channel)
        mixer.start_channel(channel, sample_over(level, 11025, 0, 300), 30, 0, true);
    // After the first row, ticks grow from 441 to 1837 samples.
    mixer.set_module(parsed(module_with({{0, 0, 0, 48, 1, module_effect::set_speed, 0x20}})));
    // One 512-sample output buffer is reused for every block.
    std::vector<std::int16_t> out(512);
    // The first block is rendered before counting starts, so any buffers it sizes are not counted.
    mixer.render(out.data(), out.size());

    // Allocations are counted from this object's construction onward.
    const CountAllocations allocations;
    // 430 blocks of 512 make 220160 samples, far past the point where the longer ticks begin.
    for (int i = 0; i < 430; ++i) mixer.render(out.data(), out.size());  // ten seconds
    // Changing a channel's volume and stopping a channel are also held to no allocation in the
    // block that follows.
    mixer.set_channel_volume(4, 10);
    mixer.stop_channel(5);
    mixer.render(out.data(), out.size());
    EXPECT_EQ(allocations.count(), 0u);
}

TEST(RenderAllocation, TheCounterCounts) {
    const CountAllocations allocations;
    // make_unique allocates once, so a count of 1 shows the counter is live.
    const auto p = std::make_unique<int>(3);
    EXPECT_EQ(allocations.count(), 1u);
}

}  // namespace
}  // namespace halvrost::testing
