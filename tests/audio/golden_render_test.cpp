// Ten seconds of the sample module with sound effects, rendered as the audio device would pull
// them; the checksum guards the whole mixing path against unintended changes.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/game_audio.h"
#include "module_fixture.h"
#include "sample-data/flex_image.h"
#include "sample-data/sound_data.h"

namespace halvrost::testing {
namespace {

// The number of samples the mixer renders at a time, as a device would pull them.
constexpr std::size_t device_buffer = 512;
constexpr std::size_t ten_seconds = 10 * Mixer::output_rate;

// A 64-bit FNV-1a hash over each sample's two bytes, low byte first.
std::uint64_t fnv1a(const std::vector<std::int16_t>& samples) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::int16_t s : samples) {
        for (const std::uint8_t byte : {static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(s >> 8)}) {
            hash ^= byte;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

TEST(GoldenRender, TenSecondsOfMusicAndEffects) {
    GameAudio audio(SoundArchive(FlexArchive(sample::sound_flx(sample::sample_sounds()), "SOUND.FLX")), "SOUND");
    Mixer& mixer = audio.mixer();
    ChannelSoundManager& effects = *audio.sound_manager();
    mixer.set_music_volume(48);
    mixer.set_module(parsed(sample::sample_module()));
    effects.play(2, 40, 0, 1);  // the 11 kHz loop
    effects.play(5, 64, 255, 0);

    std::vector<std::int16_t> out(ten_seconds);
    // Each event fires only when its time falls on the start of a piece, at a multiple of
    // device_buffer samples.
    for (std::size_t at = 0; at < ten_seconds; at += device_buffer) {
        if (at == 2 * Mixer::output_rate) effects.play(3, 50, 255, 0);
        // Music pauses from second 4 to second 5 while the effects carry on.
        if (at == 4 * Mixer::output_rate) mixer.set_music_paused(true);
        if (at == 5 * Mixer::output_rate) mixer.set_music_paused(false);
        if (at == 6 * Mixer::output_rate) effects.play(7, 64, 255, 1);
        // The last piece is cut to what remains of the ten seconds.
        mixer.render(out.data() + at, std::min(device_buffer, ten_seconds - at));
    }
    // More than eight seconds of non-zero output shows that the checksum covers real sound and not
    // silence.
    EXPECT_GT(std::count_if(out.begin(), out.end(), [](std::int16_t s) { return s != 0; }), 8 * Mixer::output_rate);
    EXPECT_EQ(fnv1a(out), 4944679192307541781u);
}

}  // namespace
}  // namespace halvrost::testing
