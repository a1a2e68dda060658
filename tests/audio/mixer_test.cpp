/*
 * Checks the Mixer sample by sample. The cases cover how long a one-shot plays, gains and their
 * clamps, clipping and the averaging filter, loops and rate steps, requests that wait for the next
 * block, music at its own master, and channel numbers out of range. A channel is started with a
 * sample over test-owned bytes, then output is rendered and compared with the values the gain
 * rules give. A byte of 100 at gain 64 gives 100 x 64 >> 1 = 3200. The fixture turns the filter
 * off, so a sample is the raw sum, except where a test builds a filtered Mixer itself.
 */
#include "audio/mixer.h"
#include "audio/mixer_voice.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "mixer_fixture.h"
#include "module_fixture.h"

namespace halvrost::testing {
namespace {

class MixerTest : public ::testing::Test {
protected:
    // The filter is off, so each output sample equals the clipped sum of the channels with no
    // averaging.
    MixerTest() { mixer.set_filter(false); }
    Mixer mixer;
};

// Each length gets a fresh mixer, so no block boundary carries over from the case before.
TEST_F(MixerTest, OneShotPlaysItsLengthAndFreesTheChannel) {
    for (const std::size_t length : {std::size_t{1}, std::size_t{300}, block, std::size_t{1000}}) {
        SCOPED_TRACE(length);
        Mixer fresh;
        fresh.set_filter(false);
        const Bytes data(length, 100);
        fresh.start_channel(3, sample_over(data), 64, 0, false);
        EXPECT_TRUE(fresh.channel_busy(3));
        // The block that finds the end frees the channel as it is mixed.
        const std::size_t before_end = length / block * block;
        std::vector<std::int16_t> out = render(fresh, before_end);
        EXPECT_TRUE(fresh.channel_busy(3));
        const std::vector<std::int16_t> rest = render(fresh, 1);
        EXPECT_FALSE(fresh.channel_busy(3));
        out.insert(out.end(), rest.begin(), rest.end());
        const std::vector<std::int16_t> tail = render(fresh, 2 * block);
        out.insert(out.end(), tail.begin(), tail.end());
        // Exactly length samples carry 3200 and every other sample is 0, so nothing is played
        // twice or cut short.
        EXPECT_EQ(std::count(out.begin(), out.end(), std::int16_t{3200}), static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(std::count(out.begin(), out.end(), std::int16_t{0}),
                  static_cast<std::ptrdiff_t>(out.size() - length));
    }
}

// The gain is volume x master / 64, with both clamped to 0 to 64. For example, volume 200 and
// master 32 give 64 x 32 / 64 = 32, and 100 x 32 >> 1 = 1600. Volume 65 skips the master and gives
// a fixed gain of 128. A negative byte s adds -(((-1 - s) x gain) >> 1), so -1 at gain 3 adds 0.
TEST_F(MixerTest, GainsAndContributions) {
    const struct {
        const char* name;
        std::uint8_t sample;
        int volume, master;
        std::int16_t out;
    } cases[] = {
        {"full volume", 100, 64, 64, 3200},
        {"half the master", 100, 64, 32, 1600},
        {"volume 65 is gain 128", 100, 65, 64, 6400},
        {"volume 65 ignores a master of 0", 100, 65, 0, 6400},
        {"master 0 silences", 100, 64, 0, 0},
        {"volumes clamp to 64", 100, 200, 32, 1600},
        {"negative volumes clamp to 0", 100, -5, 64, 0},
        {"master clamps to 64", 100, 64, 99, 3200},
        {"negative sample mirrors around -0.5", static_cast<std::uint8_t>(-100), 64, 64, -(99 * 64 >> 1)},
        {"-1 at a small gain", static_cast<std::uint8_t>(-1), 3, 64, 0},
        {"-128", 0x80, 64, 64, -(127 * 64 >> 1)},
    };
    for (const auto& c : cases) {
        Mixer m;
        m.set_filter(false);
        m.set_effects_volume(c.master);
        const Bytes data(4, c.sample);
        m.start_channel(0, sample_over(data), c.volume, 0, false);
        EXPECT_EQ(render(m, 1)[0], c.out) << c.name;
    }
}

// All channels play at gain 128, so 127 x 128 >> 1 = 8128 per channel passes 32767 long before the
// sum is complete. With the filter, the clipped 32767 averaged with the 0 before gives 16383, and
// then 32767 with 32767 gives 32766, because each half is rounded down on its own.
TEST_F(MixerTest, SumsClipBeforeTheFilter) {
    const struct {
        const char* name;
        std::uint8_t sample;
        bool filter;
        std::vector<std::int16_t> out;
    } cases[] = {
        {"high, unfiltered", 127, false, {32767, 32767, 32767}},
        {"low, unfiltered", 0x80, false, {-32768, -32768, -32768}},
        {"high, filtered", 127, true, {16383, 32766, 32766}},
        {"low, filtered", 0x80, true, {-16384, -32768, -32768}},
    };
    for (const auto& c : cases) {
        Mixer m;
        m.set_filter(c.filter);
        const Bytes data(8, c.sample);
        for (int channel = 0; channel < Mixer::channel_count; ++channel)
            m.start_channel(channel, sample_over(data), 65, 0, false);
        EXPECT_EQ(render(m, 3), c.out) << c.name;
    }
}

// This Mixer keeps its default filter on, unlike the fixture's.
TEST_F(MixerTest, FilterAveragesWithTheLastSample) {
    const Bytes even(3000, 100);
    Mixer m;
    m.start_channel(0, sample_over(even), 64, 0, false);
    std::vector<std::int16_t> out = render(m, 1000);
    EXPECT_EQ(out[0], 1600) << "the first sample is averaged with 0";
    EXPECT_TRUE(std::all_of(out.begin() + 1, out.end(), [](std::int16_t s) { return s == 3200; }));

    const Bytes odd(3000, 101);
    Mixer o;
    // The filter halves each of the two equal samples with a downward round, so a steady 151 comes
    // out as 150, one below the unfiltered value.
    o.start_channel(0, sample_over(odd), 3, 0, false);  // 101 x 3 >> 1 = 151
    out = render(o, 1000);
    EXPECT_TRUE(std::all_of(out.begin() + 1, out.end(), [](std::int16_t s) { return s == 150; }));
}

// At gain 128, each byte s adds 64 x s, so the bytes 10 to 40 give 640 to 2560. The loop case with
// start 1 and length 3 goes from position 4 back to position 1.
TEST_F(MixerTest, Loops) {
    const Bytes data = {10, 20, 30, 40};
    const struct {
        const char* name;
        std::uint32_t loop_start, loop_length;
        bool loop;
        std::vector<std::int16_t> out;  // at volume 65: 64 per step of the sample
    } cases[] = {
        {"reads from the wrapped position", 1, 3, true, {640, 1280, 1920, 2560, 1280, 1920, 2560, 1280}},
        {"loop length 2 plays once", 1, 2, true, {640, 1280, 1920, 2560, 0, 0, 0, 0}},
        {"without the loop flag", 1, 3, false, {640, 1280, 1920, 2560, 0, 0, 0, 0}},
        {"a loop past the data plays silence", 6, 3, true, {640, 1280, 1920, 2560, 0, 0, 0, 0}},
        {"a loop end past 32 bits never wraps", 0xFFFFFFF0, 0x20, true, {640, 1280, 1920, 2560, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Mixer m;
        m.set_filter(false);
        m.start_channel(5, sample_over(data, Mixer::output_rate, c.loop_start, c.loop_length), 65, 0, c.loop);
        EXPECT_EQ(render(m, c.out.size()), c.out) << c.name;
        render(m, 20 * block);
        // By this expectation, a loop with the loop flag and a length above 2 keeps its channel
        // busy even when it plays only silence. Any other case ends after the data and frees its
        // channel.
        EXPECT_EQ(m.channel_busy(5), c.loop && c.loop_length > 2) << c.name << ": a loop never ends";
    }

    // Past the data, a loop plays silence and comes back to its bytes.
    const Bytes tail = {1, 2, 3, 4, 5, 6, 7, 8};
    Mixer m;
    m.set_filter(false);
    // The loop runs from position 6 to 10 over 8 bytes. After the data, positions 8 and 9 are
    // silent, then the voice wraps to 6 and 7, which give 448 and 512.
    m.start_channel(0, sample_over(tail, Mixer::output_rate, 6, 4), 65, 0, true);
    EXPECT_EQ(render(m, 14), (std::vector<std::int16_t>{64, 128, 192, 256, 320, 384, 448, 512, 0, 0, 448, 512, 0, 0}));
}

// A step longer than the loop: each sample takes one wrap, so the position can stay past the
// loop's end and read on toward the end of the data, then silence.
TEST_F(MixerTest, AStepLongerThanTheLoopWrapsOncePerSample) {
    const Bytes data = {1, 2, 3, 4, 5, 6, 7, 8};
    // The voice's volume is fixed_gain_volume and it mixes through the gain-128 contribution
    // table, so a byte s adds 64 x s. mix_voice returns true here, and the voice is not cut off
    // when its position passes the data.
    MixerVoice voice{.data = data.data(), .data_length = data.size(), .end = 8, .loop_start = 0, .loop_length = 3,
                     .step = 5 * unit_step, .volume = fixed_gain_volume, .active = true};
    std::vector<std::int32_t> sums(6, 0);
    ContributionTable contributions;
    EXPECT_TRUE(mix_voice(voice, sums, contributions.at_gain(128)));
    // Positions 0, 5 - 3, 7 - 3, 9 - 3, 11 - 3, 13 - 3; 64 per step of the sample.
    EXPECT_EQ(sums, (std::vector<std::int32_t>{64, 192, 320, 448, 0, 0}));
    EXPECT_EQ(voice.position, 15u);
}

// At 11025 Hz each byte is read twice. At 44100 Hz every other byte is read (10, 30, 50, 70), then
// the data runs out and the output is silent.
TEST_F(MixerTest, StepFollowsTheRate) {
    const Bytes data = {10, 20, 30, 40, 50, 60, 70, 80};
    const struct {
        std::uint16_t rate;
        std::vector<std::int16_t> out;
    } cases[] = {
        {11025, {640, 640, 1280, 1280, 1920, 1920}},
        {22050, {640, 1280, 1920, 2560, 3200, 3840}},
        {44100, {640, 1920, 3200, 4480, 0, 0}},
    };
    for (const auto& c : cases) {
        Mixer m;
        m.set_filter(false);
        m.start_channel(0, sample_over(data, c.rate), 65, 0, false);
        EXPECT_EQ(render(m, c.out.size()), c.out) << c.rate;
    }
}

// The first render mixes a whole block, so the requests made after it wait until sample 441. A
// start and a stop of channel 0 in the same wait cancel each other, and the channel never becomes
// busy.
TEST_F(MixerTest, RequestsTakeEffectAtTheNextBlock) {
    const Bytes data(5000, 100);
    render(mixer, 1);  // the first block is mixed
    mixer.start_channel(0, sample_over(data), 64, 0, false);
    mixer.stop_channel(0);
    mixer.start_channel(1, sample_over(data), 64, 0, false);
    std::vector<std::int16_t> out = render(mixer, block - 1);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::int16_t s) { return s == 0; }));
    EXPECT_FALSE(mixer.channel_busy(0));
    EXPECT_EQ(render(mixer, 1)[0], 3200) << "only channel 1 is heard";
    EXPECT_FALSE(mixer.channel_busy(0));

    // Two samples of the second block are rendered before the volume change is heard at the third
    // block's first sample.
    mixer.set_channel_volume(1, 32);
    EXPECT_EQ(render(mixer, 1)[0], 3200) << "until the next block";
    render(mixer, block - 2);
    EXPECT_EQ(render(mixer, 1)[0], 1600);

    // This render finishes the third block and starts the fourth, which applies the stop. The
    // fourth block's second sample is then silent.
    mixer.stop_channel(1);
    render(mixer, block);
    EXPECT_EQ(render(mixer, 1)[0], 0);
    EXPECT_FALSE(mixer.channel_busy(1));
}

// The instrument's volume is 64, so the first row's note is heard once the sixth block starts.
// Each next_block checks that every sample of a block is the same, and returns that value.
TEST_F(MixerTest, MusicPlaysAtTheMusicMaster) {
    sample::ModuleDescription m = module_with({{0, 0, 0, 48, 1}});
    m.instruments[0].samples = Bytes(64, 100);
    m.instruments[0].volume = 64;
    mixer.set_module(parsed(m));
    // One block per tick; the first row sounds on the sixth.
    render(mixer, 5 * block);
    const auto next_block = [&] {
        const std::vector<std::int16_t> out = render(mixer, block);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [&](std::int16_t s) { return s == out[0]; }));
        return out[0];
    };
    EXPECT_EQ(next_block(), 100 * 32 >> 1) << "music master 32 at first";
    // A music volume of 80 gives the same output as 64, so the value is clamped.
    mixer.set_music_volume(80);
    EXPECT_EQ(next_block(), 100 * 64 >> 1);
    mixer.set_effects_volume(0);
    EXPECT_EQ(next_block(), 100 * 64 >> 1) << "the effects master leaves music alone";
    mixer.set_music_paused(true);
    EXPECT_EQ(next_block(), 0);
    mixer.set_music_paused(false);
    EXPECT_EQ(next_block(), 100 * 64 >> 1);
    mixer.stop_module();
    EXPECT_EQ(next_block(), 0);
}

TEST_F(MixerTest, ChannelsOutOfRangeAreIgnored) {
    const Bytes data(100, 100);
    // Start, volume and stop are ignored for channel numbers below 0 and from 12 upward, and no
    // sound is heard.
    for (const int channel : {-1, 12, 1000}) {
        mixer.start_channel(channel, sample_over(data), 64, 0, false);
        mixer.set_channel_volume(channel, 10);
        mixer.stop_channel(channel);
        EXPECT_FALSE(mixer.channel_busy(channel));
    }
    const std::vector<std::int16_t> out = render(mixer, block);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::int16_t s) { return s == 0; }));
}

}  // namespace
}  // namespace halvrost::testing
