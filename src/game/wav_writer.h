#pragma once
// The WAV recording of a capture run: a RIFF file of one PCM block of signed 16-bit mono samples.
//
// Failure: "cannot write " + path when the file cannot be written in full, with the reason after
// it when the name is refused (write_output_file: a folder, a block device, a socket, a file that
// cannot be written in place; a link at the name is replaced, not followed; a device, a FIFO or
// one of the program's own descriptors there is written into);
// a capture run then ends with exit code 1 instead of going on as if the recording existed.

#include <cstdint>
#include <filesystem>
#include <span>

#include "gamedata/bytes.h"

namespace halvrost {

// Offsets of the 44-byte header; all values little-endian.
namespace wav_layout {
inline constexpr std::size_t riff_size = 4;         // data size + 36
inline constexpr std::size_t sample_rate = 24;
inline constexpr std::size_t bytes_per_second = 28;
inline constexpr std::size_t data_size = 40;        // sample count * 2
inline constexpr std::size_t header_size = 44;
}  // namespace wav_layout

// The whole file: "RIFF", data size + 36, "WAVEfmt ", 16, PCM 1, 1 channel, rate, rate * 2,
// 2 bytes per frame, 16 bits, "data", data size, the samples.
Bytes wav_file(std::span<const std::int16_t> samples, std::uint32_t rate);

// Writes wav_file through write_output_file, replacing an existing file.
void write_wav(const std::filesystem::path& path, std::span<const std::int16_t> samples, std::uint32_t rate);

}  // namespace halvrost
