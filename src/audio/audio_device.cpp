#include "audio/audio_device.h"

#include "audio/mixer.h"

namespace halvrost {

std::unique_ptr<AudioDevice> open_audio_device(Mixer* mixer) { return std::make_unique<AudioDevice>(mixer); }

AudioDevice::~AudioDevice() { close_audio_device(*this); }

void audio_callback(void* user_data, std::uint8_t* stream, int length) {
    const auto* device = static_cast<const AudioDevice*>(user_data);
    device->mixer()->render(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length / 2));
}

}  // namespace halvrost
