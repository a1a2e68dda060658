/*
 * Parses ASYLUM module bytes into an AmfModule and reads single pattern cells back out of it.
 * parse checks the size and mark, copies the header fields, order list and pattern block, then
 * walks the 64 instrument headers. It takes each nonzero-length instrument's samples from a
 * running position that starts right after the patterns. cell turns a pattern, row and channel
 * into a byte offset into the copied pattern data.
 */
#include "audio/amf_module.h"

#include <algorithm>
#include <string_view>

namespace halvrost {

namespace {

constexpr std::string_view signature = "ASYLUM";

AmfInstrument read_instrument_header(ByteSpan bytes, int index) {
    // Header i starts at 294 + 37 * i; the last, index 63, ends at 2625 + 37 = 2662, exactly where
    // the patterns begin.
    ByteReader in(bytes, amf_layout::instruments + amf_layout::instrument_size * static_cast<std::uint64_t>(index));
    const ByteSpan name = in.bytes(amf_layout::instrument_name_size);
    AmfInstrument instrument;
    // The name stops at the first zero byte, or keeps all 22 bytes when there is none.
    instrument.name.assign(name.begin(), std::find(name.begin(), name.end(), std::uint8_t{0}));
    instrument.finetune = in.u8();
    instrument.volume = in.u8();
    instrument.transpose = in.i8();
    instrument.length = in.u32();
    instrument.loop_start = in.u32();
    instrument.loop_length = in.u32();
    return instrument;
}

}  // namespace

std::optional<AmfModule> AmfModule::parse(ByteSpan bytes) {
    if (bytes.size() < amf_layout::patterns || !std::equal(signature.begin(), signature.end(), bytes.begin()))
        return std::nullopt;
    AmfModule module;
    module.speed = bytes[amf_layout::speed];
    module.tempo = bytes[amf_layout::tempo];
    module.pattern_count = bytes[amf_layout::pattern_count];
    module.order_count = bytes[amf_layout::order_count];
    module.restart = bytes[amf_layout::restart];
    std::copy_n(bytes.begin() + amf_layout::orders, amf_layout::order_slots, module.orders.begin());

    const std::uint64_t pattern_bytes = module.pattern_count * amf_layout::pattern_size;
    // The subtraction cannot wrap because the size is at least 2662 here; for example, 3 patterns
    // need 6144 bytes after offset 2662.
    if (bytes.size() - amf_layout::patterns < pattern_bytes) return std::nullopt;
    const ByteSpan patterns = bytes.subspan(amf_layout::patterns, pattern_bytes);
    module.patterns.assign(patterns.begin(), patterns.end());

    std::uint64_t position = amf_layout::patterns + pattern_bytes;
    for (int i = 0; i < amf_layout::instrument_slots; ++i) {
        AmfInstrument& instrument = module.instruments[static_cast<std::size_t>(i)];
        instrument = read_instrument_header(bytes, i);
        // An empty instrument owns no sample bytes, so the position stays where it is for the next
        // instrument.
        if (instrument.length == 0) continue;
        if (bytes.size() - position < instrument.length) return std::nullopt;
        const ByteSpan samples = bytes.subspan(position, instrument.length);
        instrument.samples.assign(samples.begin(), samples.end());
        position += instrument.length;
    }
    return module;
}

AmfCell AmfModule::cell(int pattern, int row, int channel) const {
    if (pattern < 0 || row < 0 || channel < 0) return {};
    // Cells are stored pattern by pattern, then row by row, then channel by channel: pattern 1,
    // row 2, channel 3 gives ((1*64+2)*8+3)*4 = 2124.
    const std::uint64_t offset =
        ((static_cast<std::uint64_t>(pattern) * amf_layout::rows + static_cast<std::uint64_t>(row)) *
             amf_layout::channels +
         static_cast<std::uint64_t>(channel)) *
        amf_layout::cell_size;
    if (offset + amf_layout::cell_size > patterns.size()) return {};
    return {patterns[offset], patterns[offset + 1], patterns[offset + 2], patterns[offset + 3]};
}

}  // namespace halvrost
