// Any bytes as one SOUND.FLX entry: the sample it gives, with whatever length and loop values its
// header claims, plays through the mixer once and looped without reading outside its bytes.
#include <cstdint>
#include <vector>

#include "audio/mixer.h"
#include "gamedata/flex_archive.h"
#include "gamedata/sound_archive.h"
#include "sample-data/flex_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost;
    // The entry is the image's last bytes and the image is sized exactly, so any read past the
    // entry leaves the buffer.
    Bytes image = sample::flex_image({Bytes{}, Bytes(data, data + size)});
    image.shrink_to_fit();
    const SoundArchive archive(FlexArchive(std::move(image), "SOUND.FLX"));
    const SoundSample sample = archive.sample(1);
    if (!sample.valid) return 0;
    Mixer mixer;
    mixer.start_channel(0, sample, 64, 0, false);
    mixer.start_channel(8, sample, 65, 0, true);
    mixer.start_channel(9, sample, 30, 856, true);
    std::vector<std::int16_t> out(4096);
    for (int i = 0; i < 4; ++i) mixer.render(out.data(), out.size());
    return 0;
}
