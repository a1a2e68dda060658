/*
 * Checks the WAV output of captured sound: wav_file builds a mono 16-bit file from samples and a
 * rate, write_wav puts it on disk, and SampleClock turns tick lengths in microseconds into whole
 * sample counts. The tests pin the header bytes, the sample byte order, the count one second of
 * capture ticks gives, and how write_wav replaces files and reports a missing folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "game/capture_rules.h"
#include "game/sample_clock.h"
#include "game/wav_writer.h"
#include "gamedata/file_io.h"
#include "support/error_text.h"
#include "support/link_at_name.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

TEST(WavWriter, WritesTheHeaderAndTheSamplesLittleEndian) {
    const std::vector<std::int16_t> samples{0, 1, -1, 0x1234, -32768};
    const Bytes file = wav_file(samples, mixer_sample_rate);
    const Bytes expected_header{
        'R', 'I', 'F', 'F', 46, 0, 0, 0,                     // data size 10 + 36
        'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,  // format block size
        1, 0, 1, 0,                                          // PCM, mono
        0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0,                  // 22,050 and 44,100 bytes per second
        2, 0, 16, 0,                                         // 2 bytes per frame, 16 bits
        'd', 'a', 't', 'a', 10, 0, 0, 0,
    };
    ASSERT_EQ(file.size(), wav_layout::header_size + 10);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + wav_layout::header_size), expected_header);
    // Each sample is two bytes, low byte first: -1 becomes FF FF, 0x1234 becomes 34 12 and -32768
    // becomes 00 80.
    EXPECT_EQ(Bytes(file.begin() + wav_layout::header_size, file.end()),
              (Bytes{0, 0, 1, 0, 0xFF, 0xFF, 0x34, 0x12, 0x00, 0x80}));
}

TEST(WavWriter, SixtyCaptureTicksGive22049Samples) {
    SampleClock clock;
    std::uint64_t samples = 0;
    // Each tick is 16,666 microseconds, so 60 of them reach 999,960, and 999,960 × 22,050 /
    // 1,000,000 = 22,049.1 gives 22,049 whole samples.
    for (int tick = 0; tick < 60; ++tick) samples += clock.step(capture_tick_microseconds);
    EXPECT_EQ(clock.clock(), 999'960u);
    EXPECT_EQ(samples, 22'049u);
    const Bytes file = wav_file(std::vector<std::int16_t>(samples), mixer_sample_rate);
    // Two bytes per sample make 44,098 data bytes; the RIFF size adds 36 for the rest of the
    // header.
    EXPECT_EQ(read_u32(file, wav_layout::data_size), 44'098u);
    EXPECT_EQ(read_u32(file, wav_layout::riff_size), 44'098u + 36);
}

TEST(WavWriter, SampleClockCountsFromTheRunningTotal) {
    SampleClock clock;
    std::uint64_t total = 0;
    for (int tick = 0; tick < 60; ++tick) {
        // Counting from the running total keeps the fractions: 16,667 microseconds is 367.5
        // samples, so ticks alternate between 367 and 368 instead of losing the half each time.
        const std::uint64_t fresh = clock.step(16'667);
        EXPECT_TRUE(fresh == 367 || fresh == 368) << tick << ": " << fresh;
        total += fresh;
    }
    EXPECT_EQ(total, 22'050u);  // 1,000,020 microseconds
    EXPECT_EQ(clock.step(0), 0u);
    EXPECT_EQ(clock.samples(), 22'050u);
}

TEST(WavWriter, ReplacesAFileAndReportsAFailedWrite) {
    testing::TempDir dir;
    const std::vector<std::int16_t> samples{5, -5};
    const std::filesystem::path out = dir / "run.wav";
    // The first file is longer than the second, so the comparison below shows the whole file was
    // replaced, not overwritten in place with old bytes left at its end.
    write_wav(out, std::vector<std::int16_t>(1000, 7), mixer_sample_rate);
    write_wav(out, samples, mixer_sample_rate);
    EXPECT_EQ(read_whole_file(out), wav_file(samples, mixer_sample_rate));

    const std::filesystem::path missing = dir / "missing" / "run.wav";
    EXPECT_EQ(testing::error_text([&] { write_wav(missing, samples, mixer_sample_rate); }),
              "cannot write " + missing.string());
    EXPECT_FALSE(std::filesystem::exists(missing));

    // The helper is given the folder, a name, the write to run at that path and the bytes expected
    // there afterwards.
    testing::expect_link_at_name_replaced(
        dir.path(), "linked.wav", [&](const std::filesystem::path& path) { write_wav(path, samples, mixer_sample_rate); },
        wav_file(samples, mixer_sample_rate));
}

}  // namespace
}  // namespace halvrost
