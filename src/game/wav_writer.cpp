/*
 * Builds a mono 16-bit PCM WAV file in memory and writes it through write_output_file. The header
 * is appended field by field in file order, followed by each sample's bits as an unsigned 16-bit
 * value.
 */
#include "game/wav_writer.h"

#include <string_view>

#include "gamedata/file_io.h"

namespace halvrost {

namespace {

constexpr std::uint32_t format_block_size = 16;
constexpr std::uint16_t format_pcm = 1;
constexpr std::uint16_t channels = 1;
constexpr std::uint16_t bytes_per_frame = 2;
constexpr std::uint16_t bits_per_sample = 16;
// The RIFF size counts everything after its own 8 bytes: 44 - 8 = 36 header bytes plus the data.
constexpr std::uint32_t riff_header_rest = wav_layout::header_size - 8;

void append_tag(Bytes& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

}  // namespace

Bytes wav_file(std::span<const std::int16_t> samples, std::uint32_t rate) {
    // 1000 samples give a data size of 2000 and a RIFF size of 2036.
    const auto data_size = static_cast<std::uint32_t>(samples.size() * bytes_per_frame);
    Bytes out;
    out.reserve(wav_layout::header_size + data_size);
    append_tag(out, "RIFF");
    append_u32(out, data_size + riff_header_rest);
    // One tag carries both the WAVE form type and the "fmt " chunk id that follows it.
    append_tag(out, "WAVEfmt ");
    append_u32(out, format_block_size);
    append_u16(out, format_pcm);
    append_u16(out, channels);
    append_u32(out, rate);
    // The byte rate is two bytes per mono frame, so 22050 Hz gives 44100 bytes per second.
    append_u32(out, rate * bytes_per_frame);
    append_u16(out, bytes_per_frame);
    append_u16(out, bits_per_sample);
    append_tag(out, "data");
    append_u32(out, data_size);
    // The cast keeps the two's-complement bits, so -1 is written as FF FF.
    for (const std::int16_t sample : samples) append_u16(out, static_cast<std::uint16_t>(sample));
    return out;
}

void write_wav(const std::filesystem::path& path, std::span<const std::int16_t> samples, std::uint32_t rate) {
    write_output_file(path, wav_file(samples, rate));
}

}  // namespace halvrost
