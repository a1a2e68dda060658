/*
 * Connects the platform's audio pull to the device's mixer, turning the byte count into a count of
 * 16-bit samples.
 */
#include "audio/audio_device.h"

#include "audio/mixer.h"

namespace halvrost {

void audio_callback(void* user_data, std::uint8_t* stream, int length) {
    const auto* device = static_cast<const AudioDevice*>(user_data);
    device->mixer()->render(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length / 2));
}

}  // namespace halvrost
