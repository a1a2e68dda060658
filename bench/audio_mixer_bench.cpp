// Mixer::render of ten seconds with 12 looping effect voices and an 8-channel module playing:
// the time per output sample is the audio thread's cost.
#include <benchmark/benchmark.h>

#include <vector>

#include "audio/amf_module.h"
#include "audio/mixer.h"
#include "sample-data/amf_data.h"

namespace {

using namespace halvrost;

// Every channel plays a looping note on every row.
std::shared_ptr<const AmfModule> busy_module() {
    sample::ModuleDescription m;
    m.instruments = {{.name = "square", .volume = 48, .loop_start = 0, .loop_length = 64, .samples = sample::square_wave(32, 2)},
                     {.name = "saw", .volume = 48, .loop_start = 0, .loop_length = 128, .samples = sample::saw_wave(64, 2)}};
    // Sixteen rows (0, 4 … 60) times eight channels give 128 notes. The pitch is 36 + 3 × channel
    // + row mod 12, so channel 7 on row 8 gets 36 + 21 + 8 = 65. The instrument alternates between
    // 1 and 2 by channel parity.
    for (std::uint8_t row = 0; row < 64; row += 4)
        for (std::uint8_t channel = 0; channel < 8; ++channel)
            m.notes.push_back({0, row, channel, static_cast<std::uint8_t>(36 + channel * 3 + row % 12),
                               static_cast<std::uint8_t>(1 + channel % 2), module_effect::vibrato, 0x44});
    return std::make_shared<const AmfModule>(*AmfModule::parse(sample::amf_file(m)));
}

void BM_RenderTenSeconds(benchmark::State& state) {
    // Every one of the Mixer::channel_count effect voices shares this one buffer and loops over
    // its whole length. Odd channels run at 22050 and even ones at 11025.
    const Bytes effect = sample::saw_wave(100, 50);
    Mixer mixer;
    for (int channel = 0; channel < Mixer::channel_count; ++channel) {
        const SoundSample sample{.data = effect.data(),
                                 .length = effect.size(),
                                 .loop_start = 0,
                                 .loop_length = static_cast<std::uint32_t>(effect.size()),
                                 .rate = static_cast<std::uint16_t>(channel % 2 ? 22050 : 11025),
                                 .valid = true};
        mixer.start_channel(channel, sample, 40, 0, true);
    }
    mixer.set_module(busy_module());
    // Rendering goes in device-sized calls of 512 samples. The loop stops at the first multiple of
    // 512 not below ten_seconds, so up to 511 extra samples are rendered that the counters below
    // do not count.
    constexpr std::size_t device_buffer = 512;
    constexpr std::size_t ten_seconds = 10 * Mixer::output_rate;
    std::vector<std::int16_t> out(device_buffer);
    for (auto _ : state) {
        for (std::size_t done = 0; done < ten_seconds; done += device_buffer) mixer.render(out.data(), device_buffer);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ten_seconds));
    // kIsRate divides by the elapsed time and kInvert takes the reciprocal, so the counter holds
    // seconds per sample, printed with an SI prefix (12n for 12 ns) whatever its name says.
    state.counters["ns_per_sample"] = benchmark::Counter(
        static_cast<double>(state.iterations() * ten_seconds), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderTenSeconds)->Unit(benchmark::kMillisecond);

}  // namespace
