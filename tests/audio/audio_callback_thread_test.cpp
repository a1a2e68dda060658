// The game thread's mixer calls racing the device's callback thread (SDL's dummy driver pulls at
// real-time pace); run under ThreadSanitizer by scripts/test.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio/audio_device.h"
#include "audio/game_audio.h"
#include "module_fixture.h"
#include "sample-data/sound_data.h"

namespace halvrost::testing {
namespace {

using namespace std::chrono_literals;

TEST(AudioCallbackThread, GameThreadCallsRaceTheCallback) {
    // This is set before GameAudio and the device are made, so SDL opens the dummy driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    GameAudio audio(SoundArchive(FlexArchive(sample::sound_flx(sample::sample_sounds()), "SOUND.FLX")), "SOUND");
    Mixer& mixer = audio.mixer();
    ChannelSoundManager& effects = *audio.sound_manager();
    const auto module = parsed(sample::sample_module());
    const int sounds = static_cast<int>(audio.archive().names().size());
    {
        // The device closes at the end of this block, before audio and the mixer go away with the
        // test.
        const auto device = open_audio_device(&mixer);
        ASSERT_NE(device->id(), 0u);
        const auto end = std::chrono::steady_clock::now() + 400ms;
        // Each pass takes its channel, sound, volume and flags from i, so over 400 ms many mixes
        // race with the callback; sound numbers stay in the range 1 to sounds.
        for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
            const int channel = i % Mixer::channel_count;
            const std::int32_t handle = effects.play(1 + i % sounds, 64, 255, i % 2);
            mixer.set_channel_volume(channel, i % 65);
            // A third of the effects stop at once, and sound_of is then asked about a handle that
            // may already be stopped.
            if (i % 3 == 0) effects.stop(handle);
            if (i % 50 == 0) mixer.set_module(module);
            if (i % 70 == 0) mixer.stop_module();
            mixer.set_music_volume(i % 64);
            mixer.set_effects_volume(64 - i % 64);
            mixer.set_music_paused(i % 7 == 0);
            mixer.set_filter(i % 2 == 0);
            effects.sound_of(handle);
            std::this_thread::sleep_for(100us);
        }
        // The callback thread really runs: a short one-shot ends on its own.
        effects.stop_all();
        // With all effects stopped, sample 3 plays once on channel 0 with looping off, and the
        // loop below waits up to 5 s for the channel to fall idle.
        mixer.start_channel(0, audio.archive().sample(3), 64, 0, false);
        const auto give_up = std::chrono::steady_clock::now() + 5s;
        while (mixer.channel_busy(0) && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(5ms);
        EXPECT_FALSE(mixer.channel_busy(0));
    }
}

}  // namespace
}  // namespace halvrost::testing
