// The game's sound object mixing music and sound effects as the audio device pulls them: every
// output sample is checked against the value the mixing rules give for samples of known bytes at
// known volumes (gain = volume x master / 64, a byte s adds (s x gain) >> 1 and a negative one
// -(((-1 - s) x gain) >> 1), sums clip to 16 bits, and the filter averages each sample with the one
// before).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "audio/game_audio.h"
#include "mixer_fixture.h"
#include "module_fixture.h"
#include "sample-data/flex_image.h"
#include "sample-data/sound_data.h"

namespace halvrost::testing {
namespace {

constexpr std::size_t device_buffer = 512;

namespace sound {
constexpr int step = 1;  // 600 bytes of 50 at 22050 Hz, once
constexpr int hum = 2;   // -20, -20, 40, 40 at 11025 Hz, looped
constexpr int bang = 3;  // 300 bytes of 127 at 22050 Hz, once
}  // namespace sound

std::vector<sample::SampleSound> mix_sounds() {
    constexpr auto minus_20 = static_cast<std::uint8_t>(-20);
    return {{.name = "STEP", .data = Bytes(600, 50)},
            {.name = "HUM", .rate = 11025, .loop_start = 0, .loop_length = 4, .data = {minus_20, minus_20, 40, 40}},
            {.name = "BANG", .data = Bytes(300, 127)}};
}

// What the rules give before the filter, sample by sample, for the run below.
std::int32_t expected_sum(std::size_t i) {
    std::int32_t sum = 0;
    if (i < 600) sum += 50 * 64 >> 1;                            // the step at volume 64
    // The hum at volume 40, each byte twice; a negative byte mirrors around -0.5.
    sum += i % 8 < 4 ? -((20 - 1) * 40 >> 1) : 40 * 40 >> 1;
    const bool paused = i >= 7 * block && i < 8 * block;
    if (i >= 5 * block && !paused) sum += 100 * 48 >> 1;         // the first row on the sixth tick
    if (i >= 9 * block && i < 9 * block + 300) sum += 4 * (127 * 128 >> 1);  // four bangs at volume 65
    return std::clamp(sum, -32768, 32767);
}

TEST(GameAudioMix, MusicAndEffectsGiveTheValuesOfTheMixingRules) {
    GameAudio audio(SoundArchive(FlexArchive(sample::sound_flx(mix_sounds()), "SOUND.FLX")), "SOUND");
    Mixer& mixer = audio.mixer();
    ChannelSoundManager& effects = *audio.sound_manager();
    sample::ModuleDescription music = module_with({{.note = 48, .instrument = 1}});
    music.instruments[0].samples = Bytes(64, 100);  // looped over its first 32 bytes
    music.instruments[0].volume = 64;
    mixer.set_music_volume(48);
    mixer.set_module(parsed(music));
    effects.play(sound::hum, 40, 0, 1);
    effects.play(sound::step, 64, 255, 0);

    constexpr std::size_t total = 11 * block;
    std::vector<std::int16_t> out(total);
    const auto pull = [&](std::size_t from, std::size_t to) {
        for (std::size_t at = from; at < to; at += device_buffer)
            mixer.render(out.data() + at, std::min(device_buffer, to - at));
    };
    pull(0, 7 * block);
    mixer.set_music_paused(true);
    pull(7 * block, 8 * block);
    mixer.set_music_paused(false);
    pull(8 * block, 9 * block);
    for (int i = 0; i < 4; ++i) effects.play(sound::bang, 65, 255, 0);
    pull(9 * block, total);

    std::int32_t before = 0;
    for (std::size_t i = 0; i < total; ++i) {
        const std::int32_t sum = expected_sum(i);
        const std::int32_t filtered = ((sum + 32768) >> 1) + ((before + 32768) >> 1) - 32768;
        ASSERT_EQ(out[i], filtered) << "sample " << i;
        before = sum;
    }
    EXPECT_FALSE(mixer.channel_busy(0)) << "the bangs ended and freed their channels";
    EXPECT_TRUE(mixer.channel_busy(8)) << "the hum loops on";
}

}  // namespace
}  // namespace halvrost::testing
