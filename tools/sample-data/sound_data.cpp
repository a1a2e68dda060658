#include "sample-data/sound_data.h"

#include <cmath>
#include <numbers>

#include "sample-data/flex_image.h"

namespace halvrost::sample {

Bytes sound_name_list(const std::vector<std::string>& names) {
    Bytes list;
    append_u32(list, static_cast<std::uint32_t>(names.size()));
    for (const std::string& name : names) {
        append_bytes(list, ByteSpan(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
        append_u8(list, 0);
        append_u32(list, 0x5A5A5A5A);  // nothing reads these; non-zero so a reader must skip them
    }
    return list;
}

Bytes asfx_sample(const SampleSound& sound) {
    Bytes entry{'A', 'S', 'F', 'X'};
    append_u32(entry, sound.header_length.value_or(static_cast<std::uint32_t>(sound.data.size())));
    append_u32(entry, sound.loop_start);
    append_u32(entry, sound.loop_length);
    append_u16(entry, 0);
    append_u16(entry, sound.rate);
    append_bytes(entry, sound.data);
    return entry;
}

Bytes sound_flx(const std::vector<SampleSound>& sounds) {
    std::vector<std::string> names;
    std::vector<std::optional<Bytes>> entries(1);
    for (const SampleSound& sound : sounds) {
        names.push_back(sound.name);
        entries.emplace_back(asfx_sample(sound));
    }
    entries[0] = sound_name_list(names);
    return flex_image(entries);
}

Bytes tone(unsigned hz, unsigned rate, unsigned milliseconds) {
    const std::size_t count = std::size_t{rate} * milliseconds / 1000;
    Bytes samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::uint8_t>(128 + std::lround(96 * std::sin(2 * std::numbers::pi * hz * i / rate)));
    return samples;
}

std::vector<SampleSound> sample_sounds() {
    std::vector<SampleSound> sounds;
    for (std::uint16_t rate : {11025, 22050}) {
        Bytes data = tone(441, rate, 250);
        const std::uint32_t loop_start = static_cast<std::uint32_t>(data.size() / 2);
        const std::uint32_t loop_length = static_cast<std::uint32_t>(data.size()) - loop_start;
        const std::string khz = rate == 11025 ? "11K" : "22K";
        sounds.push_back({"TONE" + khz, rate, 0, 0, data, std::nullopt});
        sounds.push_back({"TONE" + khz + "LOOP", rate, loop_start, loop_length, std::move(data), std::nullopt});
    }
    return sounds;
}

}  // namespace halvrost::sample
