#include "sample-data/amf_data.h"

#include <algorithm>

namespace halvrost::sample {

namespace {

constexpr std::size_t signature_area = 32;
constexpr std::size_t name_size = 22;
constexpr std::size_t instrument_slots = 64;
constexpr std::size_t order_slots = 256;
constexpr std::size_t pattern_size = 64 * 8 * 4;

void append_instrument_header(Bytes& out, const ModuleInstrument& instrument) {
    Bytes name(name_size, 0);
    std::copy_n(instrument.name.begin(), std::min(instrument.name.size(), name_size), name.begin());
    append_bytes(out, name);
    append_u8(out, instrument.finetune);
    append_u8(out, instrument.volume);
    append_u8(out, static_cast<std::uint8_t>(instrument.transpose));
    append_u32(out, instrument.header_length.value_or(static_cast<std::uint32_t>(instrument.samples.size())));
    append_u32(out, instrument.loop_start);
    append_u32(out, instrument.loop_length);
}

}  // namespace

Bytes amf_file(const ModuleDescription& module) {
    Bytes out{'A', 'S', 'Y', 'L', 'U', 'M'};
    out.resize(signature_area, 0);
    append_u8(out, module.speed);
    append_u8(out, module.tempo);
    append_u8(out, static_cast<std::uint8_t>(module.instruments.size()));
    append_u8(out, module.pattern_count);
    append_u8(out, static_cast<std::uint8_t>(module.orders.size()));
    append_u8(out, module.restart);
    Bytes orders(order_slots, 0);
    std::copy(module.orders.begin(), module.orders.end(), orders.begin());
    append_bytes(out, orders);
    for (std::size_t i = 0; i < instrument_slots; ++i)
        append_instrument_header(out, i < module.instruments.size() ? module.instruments[i] : ModuleInstrument{.volume = 0});
    Bytes patterns(pattern_size * module.pattern_count, 0);
    for (const ModuleNote& n : module.notes) {
        const std::size_t at = n.pattern * pattern_size + (n.row * 8u + n.channel) * 4u;
        patterns.at(at) = n.note;
        patterns.at(at + 1) = n.instrument;
        patterns.at(at + 2) = n.effect;
        patterns.at(at + 3) = n.parameter;
    }
    append_bytes(out, patterns);
    for (const ModuleInstrument& instrument : module.instruments) append_bytes(out, instrument.samples);
    return out;
}

Bytes square_wave(unsigned period, unsigned count) {
    Bytes samples;
    for (unsigned i = 0; i < period * count; ++i)
        samples.push_back(static_cast<std::uint8_t>(i % period < period / 2 ? 100 : -100));
    return samples;
}

Bytes saw_wave(unsigned period, unsigned count) {
    Bytes samples;
    for (unsigned i = 0; i < period * count; ++i)
        samples.push_back(static_cast<std::uint8_t>(static_cast<int>(200 * (i % period) / period) - 100));
    return samples;
}

ModuleDescription sample_module() {
    ModuleDescription m;
    m.pattern_count = 2;
    m.orders = {0, 1, 0};
    m.restart = 1;
    m.instruments = {
        {.name = "square", .finetune = 0, .volume = 48, .loop_start = 0, .loop_length = 64, .samples = square_wave(32, 2)},
        {.name = "saw", .finetune = 3, .volume = 64, .transpose = -12, .samples = saw_wave(64, 40)},
    };
    // Pattern 0: a melody on channel 0 with the pitch effects, the saw on channel 1 with the
    // volume and sample effects; a break into pattern 1 at row 8.
    m.notes = {
        {0, 0, 0, 48, 1, 0, 0x37},   // arpeggio
        {0, 4, 0, 50, 1, 1, 0x04},   // portamento up
        {0, 8, 0, 52, 1, 2, 0x04},   // portamento down
        {0, 12, 0, 55, 0, 3, 0x08},  // tone portamento
        {0, 16, 0, 0, 0, 5, 0x21},   // tone portamento and volume slide
        {0, 20, 0, 48, 1, 4, 0x46},  // vibrato
        {0, 24, 0, 0, 0, 6, 0x12},   // vibrato and volume slide
        {0, 0, 1, 60, 2, 12, 40},    // set volume
        {0, 4, 1, 62, 2, 9, 0x02},   // sample offset
        {0, 8, 1, 0, 0, 10, 0x0F},   // volume slide down
        {0, 12, 1, 60, 2, 14, 0xA4},  // fine volume up
        {0, 16, 1, 0, 0, 14, 0xB8},   // fine volume down
        {0, 20, 1, 64, 2, 14, 0x92},  // retrigger
        {0, 24, 1, 62, 2, 14, 0xC3},  // note cut
        {0, 28, 1, 60, 2, 27, 0x03},  // retrigger
        {0, 32, 2, 36, 1, 15, 4},     // speed 4
        {0, 40, 2, 36, 1, 15, 140},   // tempo
        {0, 48, 2, 0, 0, 13, 0x08},   // break to row 8 of the next pattern
        {1, 8, 3, 48, 2, 0, 0},
        {1, 16, 3, 55, 1, 0, 0},
        {1, 24, 4, 40, 33, 0, 0},   // an instrument number past 31 plays nothing
        {1, 32, 0, 0, 0, 11, 2},    // jump to order 2
    };
    return m;
}

}  // namespace halvrost::sample
