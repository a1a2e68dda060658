/*
 * Checks step_sound_without_device, which advances a Mixer by a span of microseconds when no audio
 * device plays it and appends the rendered samples to a DeviceFreeSound when its capture flag is
 * set. The first test compares tick-by-tick capture with one render of equal length from a twin
 * mixer; the second shows which calls render nothing and that the sample clock runs on when
 * samples are dropped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/mixer.h"
#include "game/capture_rules.h"
#include "game/sound_step.h"

namespace halvrost {
namespace {

// A square wave long enough to sound through the whole second of the test.
struct Tone {
    // 30,000 bytes at 22,050 per second last about 1.36 seconds, so the tone cannot end inside the
    // 60 ticks.
    Bytes bytes = Bytes(30000);
    Tone() {
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = (i / 25) % 2 != 0 ? 0xE0 : 0x20;
    }
    void play_on(Mixer& mixer) const {
        const SoundSample sample{.data = bytes.data(), .length = bytes.size(), .rate = 22050, .valid = true};
        mixer.start_channel(0, sample, 64, 0, false);
    }
};

TEST(SoundStep, CapturesTheSameStreamTheMixerGivesInOneGo) {
    const Tone tone;
    Mixer stepped;
    Mixer whole;
    tone.play_on(stepped);
    tone.play_on(whole);
    DeviceFreeSound sound;
    sound.capture = true;
    // 60 ticks of capture_tick_microseconds make 999,960 microseconds, which the sample clock
    // turns into 22,049 whole samples.
    for (int tick = 0; tick < 60; ++tick) step_sound_without_device(&stepped, false, sound, capture_tick_microseconds);
    ASSERT_EQ(sound.captured.size(), 22'049u);
    std::vector<std::int16_t> expected(22'049);
    whole.render(expected.data(), expected.size());
    EXPECT_EQ(sound.captured, expected);
    // Without this check two silent streams would also pass the equality above.
    EXPECT_NE(sound.captured, std::vector<std::int16_t>(22'049, 0));
}

TEST(SoundStep, RendersNothingWithADeviceWithoutAMixerOrForNoTime) {
    Mixer mixer;
    DeviceFreeSound sound;
    sound.capture = true;
    step_sound_without_device(&mixer, true, sound, 16'667);
    step_sound_without_device(nullptr, false, sound, 16'667);
    EXPECT_EQ(sound.clock.clock(), 0u);
    EXPECT_EQ(sound.clock.samples(), 0u);
    step_sound_without_device(&mixer, false, sound, 0);
    EXPECT_TRUE(sound.captured.empty());

    sound.capture = false;  // the mixer still moves on; the samples are dropped
    step_sound_without_device(&mixer, false, sound, 16'667);
    EXPECT_TRUE(sound.captured.empty());
    // 16,667 microseconds at 22,050 per second is 367.5 samples, counted down to 367.
    EXPECT_EQ(sound.clock.samples(), 367u);
}

}  // namespace
}  // namespace halvrost
