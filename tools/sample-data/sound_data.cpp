/*
 * Builds the synthetic SOUND.FLX. sample_sounds lists the test sounds and tone supplies the sine
 * data for every generated one. sound_flx turns each sound into an "ASFX" entry through
 * asfx_sample, or stores its raw_entry as given, from entry 1 on. It then fills entry 0 with
 * sound_name_list over the same names in the same order, so name k belongs to entry k + 1.
 */
#include "sample-data/sound_data.h"

#include <cmath>
#include <numbers>

#include "sample-data/flex_image.h"

namespace halvrost::sample {

// Layout: a u32 name count, then each name's bytes with no length field and a 0 terminator, then 4
// filler bytes; an empty name gives only the 0 byte and the filler.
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
    // The 20-byte header: mark, length, loop start, loop length, a zero word, then rate.
    // header_length replaces the true length: OVERLONG stores 100000 over 441 data bytes.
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
    // Slot 0 is reserved first so that emplace_back puts sound k at entry k + 1; the name list
    // fills it once every name is known.
    std::vector<std::optional<Bytes>> entries(1);
    for (const SampleSound& sound : sounds) {
        names.push_back(sound.name);
        entries.emplace_back(sound.raw_entry ? *sound.raw_entry : asfx_sample(sound));
    }
    entries[0] = sound_name_list(names);
    return flex_image(entries);
}

Bytes tone(unsigned hz, unsigned rate, unsigned milliseconds) {
    // The product is taken in size_t before dividing: 11025 Hz for 250 ms gives 2756250 / 1000 =
    // 2756 samples.
    const std::size_t count = std::size_t{rate} * milliseconds / 1000;
    Bytes samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::uint8_t>(std::lround(96 * std::sin(2 * std::numbers::pi * hz * i / rate)));
    return samples;
}

std::vector<SampleSound> sample_sounds() {
    std::vector<SampleSound> sounds;
    for (std::uint16_t rate : {11025, 22050}) {
        Bytes data = tone(441, rate, 250);
        // The loop covers the second half; 2756 samples give start 1378, length 1378.
        const std::uint32_t loop_start = static_cast<std::uint32_t>(data.size() / 2);
        const std::uint32_t loop_length = static_cast<std::uint32_t>(data.size()) - loop_start;
        const std::string khz = rate == 11025 ? "11K" : "22K";
        // This plain copy must come before the looped sound, which moves `data` away.
        sounds.push_back({.name = "TONE" + khz, .rate = rate, .data = data});
        sounds.push_back({.name = "TONE" + khz + "LOOP",
                          .rate = rate,
                          .loop_start = loop_start,
                          .loop_length = loop_length,
                          .data = std::move(data)});
    }
    sounds.push_back({.name = "TONE44K", .rate = 44100, .data = tone(441, 44100, 100)});
    // Rate stays at the default 22050, so 20 ms gives 441 samples.
    sounds.push_back({.name = "LOOP1", .loop_start = 10, .loop_length = 1, .data = tone(882, 22050, 20)});
    sounds.push_back({.name = "LOOP2", .loop_start = 10, .loop_length = 2, .data = tone(882, 22050, 20)});
    sounds.push_back({.name = "OVERLONG", .data = tone(441, 22050, 20), .header_length = 100000});
    Bytes no_mark = asfx_sample({.name = "", .data = tone(441, 22050, 10)});
    // A well-formed entry whose mark's first byte becomes 'X'.
    no_mark[0] = 'X';
    sounds.push_back({.name = "NOMARK", .raw_entry = no_mark});
    // Only the mark and a length of 1: 8 bytes, short of the 20-byte header.
    sounds.push_back({.name = "SHORT", .raw_entry = Bytes{'A', 'S', 'F', 'X', 1, 0, 0, 0}});
    return sounds;
}

}  // namespace halvrost::sample
