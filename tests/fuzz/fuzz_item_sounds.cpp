// Any bytes as a script's run of item-sound calls: each 4 bytes name an operation, a signed 16-bit
// sound number (bad numbers included) and one of a few items, some off screen and one missing.
// The mixer renders between calls; no call may crash or read outside a sample, and every
// distance gives one of the five volumes.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "audio/game_audio.h"
#include "sample-data/sound_data.h"
#include "world/world.h"

namespace {

using namespace halvrost;

constexpr std::array<std::uint16_t, 6> items = {0, 1, 300, 301, 302, 4321};  // 4321 does not exist

void call(SlotSoundSources& sources, const World& world, std::uint8_t op, std::int32_t sound, std::uint16_t item) {
    switch (op % 11) {
    case 0: sources.play(world, sound, item); break;
    case 1: sources.play_once(world, sound, item); break;
    case 2: sources.play_or_restart(world, sound, item); break;
    case 3: sources.stop(sound, item); break;
    case 4: sources.stop_item(item); break;
    case 5: sources.stop_looping(item); break;
    case 6: sources.forget_item(item); break;
    case 7: sources.update_volumes(world); break;
    case 8: sources.clear(); break;
    case 9: {
        const std::int32_t volume = sources.distance_volume(world, item);
        if (volume != 8 && volume != 16 && volume != 32 && volume != 50 && volume != 64) std::abort();
        break;
    }
    default: (void)sources.is_playing(sound, item); break;
    }
}

// The calls only read the World: one serves every input.
World listener_world() {
    World world{{}};
    world.frame_box = [](std::uint16_t, std::uint16_t) { return FrameBox{.width = 32, .height = 32}; };
    world.insert_item(Item{.id = 1, .x = 10000});
    world.insert_item(Item{.id = 300});            // on screen
    world.insert_item(Item{.id = 301, .x = 10500});
    world.insert_item(Item{.id = 302, .x = 12000, .y = 900});
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Bytes archive_bytes = sample::sound_flx(sample::sample_sounds());
    static const World world = listener_world();
    GameAudio audio(SoundArchive(FlexArchive(archive_bytes, "SOUND.FLX")), "SOUND");
    std::vector<std::int16_t> out(441);
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        const auto sound = static_cast<std::int16_t>(data[i + 1] | data[i + 2] << 8);
        call(audio.sound_sources(), world, data[i], sound, items[data[i + 3] % items.size()]);
        audio.mixer().render(out.data(), out.size());
    }
    return 0;
}
