#pragma once
// The platform's audio output: 22050 Hz, signed 16-bit, mono, 512-sample buffers, pulled from a
// Mixer on the platform's audio thread through audio_callback. Owned by the program's main, which
// must destroy it before the Mixer.

#include <cstdint>
#include <memory>

namespace halvrost {

class Mixer;

class AudioDevice {
public:
    // Opens the default output device and starts it at once. When the audio subsystem or the
    // device cannot be opened, id() is 0 and nothing else happens.
    explicit AudioDevice(Mixer* mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The platform's device id; 0 when no device is open (the caller then renders by game time).
    std::uint32_t id() const { return id_; }
    Mixer* mixer() const { return mixer_; }

private:
    friend void close_audio_device(AudioDevice& device);

    Mixer* mixer_;
    std::uint32_t id_ = 0;
    bool subsystem_open_ = false;
};

std::unique_ptr<AudioDevice> open_audio_device(Mixer* mixer);
// Closes the device and shuts the audio subsystem down; the callback never runs after it.
// The destructor does the same; a second call does nothing.
void close_audio_device(AudioDevice& device);

// The device's pull: `length` bytes of 16-bit samples from the device's mixer. user_data is the
// AudioDevice.
void audio_callback(void* user_data, std::uint8_t* stream, int length);

}  // namespace halvrost
