// Any bytes either give no module or a module that a player can play for 2000 ticks, its voices
// mixed into a buffer, without reading outside the module (periods, steps and indices stay sound).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "audio/amf_module.h"
#include "audio/mixer_voice.h"
#include "audio/module_player.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost;
    auto module = AmfModule::parse(ByteSpan(data, size));
    if (!module) return 0;
    if (module->patterns.size() != module->pattern_count * amf_layout::pattern_size) std::abort();

    ModulePlayer player(22050);
    player.load(std::make_shared<const AmfModule>(std::move(*module)));
    player.start();
    // A short stretch of each tick is enough to exercise every voice's reads: over 2000 ticks each
    // voice still steps through tens of thousands of sample positions.
    std::array<std::int32_t, 16> sums{};
    // A table per voice: with one, voices of different volumes would rebuild it for every few
    // samples mixed.
    std::vector<ContributionTable> contributions(player.voices().size());
    for (int tick = 0; tick < 2000; ++tick) {
        player.tick();
        const int n = player.samples_per_tick();
        if (n < 1 || n > 22050) std::abort();
        const std::span<std::int32_t> block(sums.data(), std::min(static_cast<std::size_t>(n), sums.size()));
        for (std::size_t v = 0; v < player.voices().size(); ++v) {
            MixerVoice& voice = player.voices()[v];
            mix_voice(voice, block, contributions[v].at_gain(voice_gain(voice.volume, 64)));
        }
    }
    return 0;
}
