/*
 * Checks AmfModule::parse against modules built by sample::amf_file. It covers the header fields,
 * the instruments, the pattern cells, the smallest valid file, cells that lie outside the
 * patterns, and damaged byte strings that must give no module. It then checks read_amf_file on
 * files written to disk.
 */
#include "audio/amf_module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio/amf_file.h"
#include "sample-data/amf_data.h"
#include "sample-data/sample_data.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

using sample::ModuleDescription;
using sample::ModuleInstrument;

// The empty middle instrument makes "c" the last sample in the file, and the offsets in
// MalformedBytesGiveNoModule point into these records.
ModuleDescription two_instruments() {
    ModuleDescription m;
    m.instruments = {{.name = "a", .samples = Bytes{1, 2, 3}}, {}, {.name = "c", .samples = Bytes{4, 5}}};
    return m;
}

TEST(AmfModule, ParsesTheSampleModule) {
    const ModuleDescription description = sample::sample_module();
    const auto module = AmfModule::parse(sample::amf_file(description));
    ASSERT_TRUE(module);
    EXPECT_EQ(module->speed, 6);
    EXPECT_EQ(module->tempo, 125);
    EXPECT_EQ(module->pattern_count, 2);
    EXPECT_EQ(module->order_count, 3);
    EXPECT_EQ(module->restart, 1);
    EXPECT_EQ(module->orders[1], 1);
    // Each pattern is 2048 bytes, so 64 rows of 8 channels leave 4 bytes for each cell.
    EXPECT_EQ(module->patterns.size(), 2u * 2048);
    const AmfInstrument& saw = module->instruments[1];
    EXPECT_EQ(saw.name, "saw");
    EXPECT_EQ(saw.finetune, 3);
    EXPECT_EQ(saw.transpose, -12);
    EXPECT_EQ(saw.samples, description.instruments[1].samples);
    EXPECT_EQ(saw.length, saw.samples.size());
    EXPECT_EQ(module->instruments[0].loop_length, 64u);
    EXPECT_TRUE(module->instruments[2].samples.empty());

    for (const sample::ModuleNote& n : description.notes) {
        const AmfCell cell = module->cell(n.pattern, n.row, n.channel);
        EXPECT_EQ(cell.note, n.note);
        EXPECT_EQ(cell.instrument, n.instrument);
        EXPECT_EQ(cell.effect, n.effect);
        EXPECT_EQ(cell.parameter, n.parameter);
    }
}

TEST(AmfModule, SmallestModuleAndNames) {
    ModuleDescription m;
    m.pattern_count = 0;
    m.instruments = {{.name = "exactly twenty-two chr"}};
    const Bytes bytes = sample::amf_file(m);
    // With no patterns and one empty instrument the file is only its header, 2662 bytes, and the
    // damaged cases below cut around this size.
    ASSERT_EQ(bytes.size(), 2662u);
    const auto module = AmfModule::parse(bytes);
    ASSERT_TRUE(module);
    EXPECT_TRUE(module->patterns.empty());
    // The name is 22 characters long and comes back whole.
    EXPECT_EQ(module->instruments[0].name, "exactly twenty-two chr");
}

TEST(AmfModule, CellsBeyondThePatternDataAreEmpty) {
    ModuleDescription m;
    m.notes = {{0, 63, 7, 1, 2, 3, 4}};
    const auto module = AmfModule::parse(sample::amf_file(m));
    ASSERT_TRUE(module);
    const AmfCell last = module->cell(0, 63, 7);
    EXPECT_EQ(last.note, 1);
    EXPECT_EQ(last.parameter, 4);
    // Each of these positions lies outside the pattern data or is negative, so each must read as
    // an all-zero cell.
    for (const auto& [pattern, row, channel] : {std::tuple{1, 0, 0}, {0, 64, 0}, {-1, 0, 0}, {0, 0, -1}, {255, 63, 7}}) {
        const AmfCell cell = module->cell(pattern, row, channel);
        EXPECT_EQ(cell.note | cell.instrument | cell.effect | cell.parameter, 0) << pattern << " " << row;
    }
}

TEST(AmfModule, MalformedBytesGiveNoModule) {
    const Bytes good = sample::amf_file(two_instruments());
    ASSERT_TRUE(AmfModule::parse(good));

    Bytes wrong_mark = good;
    wrong_mark[5] = 'N';
    Bytes short_patterns = good;
    short_patterns[35] = 2;  // claims a second pattern whose bytes are the samples and no more
    Bytes overlong_sample = good;
    overlong_sample[294 + 37 * 2 + 25] = 3;  // the last sample claims one byte more than is there
    Bytes huge_sample = good;
    // Giving the first instrument the largest 32-bit length must be rejected, the same as any
    // length that runs past the end.
    put_u32(huge_sample, 294 + 25, 0xFFFFFFFF);

    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"one byte short of the header", Bytes(good.begin(), good.begin() + 2661)},
        {"wrong signature", wrong_mark},
        {"pattern data cut short", Bytes(good.begin(), good.begin() + 2662 + 2047)},
        {"pattern count past the end", short_patterns},
        {"last sample one byte short", Bytes(good.begin(), good.end() - 1)},
        {"sample length past the end", overlong_sample},
        {"sample length 0xFFFFFFFF", huge_sample},
    };
    // Each damaged copy must make parse return nothing, and the case name is printed on failure;
    // 2662 + 2047 cuts the first pattern one byte short.
    for (const auto& c : cases) EXPECT_FALSE(AmfModule::parse(c.bytes)) << c.name;

    Bytes trailing = good;
    trailing.push_back(7);
    EXPECT_TRUE(AmfModule::parse(trailing)) << "bytes after the last sample are ignored";
}

TEST(AmfModule, ReadAmfFile) {
    testing::TempDir dir;
    // Writes the sample data set, including SOUND/m01.amf, into the temporary directory.
    sample::write_sample_data(dir.path());
    const auto module = read_amf_file(dir / "SOUND/m01.amf");
    ASSERT_TRUE(module);
    EXPECT_EQ(module->pattern_count, 2);

    EXPECT_FALSE(read_amf_file(dir / "SOUND/absent.amf"));
    {
        // The stream closes at the end of this block, so the file is complete before it is read.
        std::ofstream(dir / "bad.amf") << "ASYLUM but far too short";
    }
    EXPECT_FALSE(read_amf_file(dir / "bad.amf"));
    // A directory exists but cannot be opened as a file, so read_amf_file throws with this text
    // rather than returning nothing as it does for a missing file.
    EXPECT_EQ(testing::error_text([&] { read_amf_file(dir / "SOUND"); }), "cannot open " + (dir / "SOUND").string());
    // The existence test fails for a name far longer than any the file system takes.
    const std::filesystem::path too_long = dir / std::string(5000, 'x');
    EXPECT_THROW(read_amf_file(too_long), std::filesystem::filesystem_error);
}

}  // namespace
}  // namespace halvrost
