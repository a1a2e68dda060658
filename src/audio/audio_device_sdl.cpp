// The audio device on SDL2.
#include <SDL.h>

#include "audio/audio_device.h"
#include "audio/mixer.h"

namespace halvrost {

namespace {

constexpr Uint16 buffer_samples = 512;

}  // namespace

AudioDevice::AudioDevice(Mixer* mixer) : mixer_(mixer) {
    // On failure nothing is opened, so the destructor's close has nothing to undo.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    subsystem_open_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = Mixer::output_rate;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = 1;
    wanted.samples = buffer_samples;
    wanted.callback = audio_callback;
    // The callback receives this object as user_data and reaches the mixer through it.
    wanted.userdata = this;
    // No allowed changes: SDL converts to whatever the hardware wants.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    // A second argument of 0 unpauses the device, so the callback starts pulling at once.
    if (id_ != 0) SDL_PauseAudioDevice(id_, 0);
}

AudioDevice::~AudioDevice() { close_audio_device(*this); }

std::unique_ptr<AudioDevice> open_audio_device(Mixer* mixer) { return std::make_unique<AudioDevice>(mixer); }

void close_audio_device(AudioDevice& device) {
    // The device is closed before the audio subsystem quits, so the callback has stopped before
    // the shutdown.
    if (device.id_ != 0) SDL_CloseAudioDevice(device.id_);
    device.id_ = 0;
    if (device.subsystem_open_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device.subsystem_open_ = false;
}

}  // namespace halvrost
