/*
 * Tests SoundArchive, which reads a FLX archive in which entry 0 holds the list of sound names and
 * each later entry holds one "ASFX" sample that sample(n) decodes. Most cases build the archive in
 * memory with the flex_image helper, so odd byte layouts can be tried without files on disk. One
 * test instead reads the full sample data set written to a temporary directory and compares every
 * name and sample with the generator's own list.
 */
#include "gamedata/sound_archive.h"

#include <gtest/gtest.h>

#include "gamedata/data_files.h"
#include "sample-data/flex_image.h"
#include "sample-data/sample_data.h"
#include "sample-data/sound_data.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

// Entries are given in order from entry 0, and std::nullopt stands for an absent entry rather than
// an empty one.
SoundArchive archive_of(const std::vector<std::optional<Bytes>>& entries) {
    return SoundArchive(FlexArchive(sample::flex_image(entries), "SOUND.FLX"));
}

Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }

TEST(SoundArchive, NameList) {
    // As the cases show, the name list skips 4 leading bytes; each name then ends at a 0 byte, and
    // 4 more bytes follow it before the next name.
    Bytes ab_c = text("....AB");
    append_bytes(ab_c, Bytes{0, 9, 9, 9, 9});
    append_bytes(ab_c, text("C"));
    append_bytes(ab_c, Bytes{0, 9, 9, 9, 9});
    Bytes unterminated = text("....AB");
    append_bytes(unterminated, Bytes{0, 1, 2, 3, 4});
    append_bytes(unterminated, text("LAST"));
    // Only 3 bytes follow the final 0 here, yet "AB" is still listed, so a short tail does not
    // cost the name before it.
    Bytes short_tail = text("....AB");
    append_bytes(short_tail, Bytes{0, 1, 2});

    const struct {
        const char* name;
        std::optional<Bytes> entry0;
        std::vector<std::string> names;
    } cases[] = {
        {"two names", ab_c, {"AB", "C"}},
        {"last name without its 0 byte", unterminated, {"AB", "LAST"}},
        {"fewer than 4 bytes after the last name", short_tail, {"AB"}},
        {"only the 4 leading bytes", text("ABCD"), {}},
        {"empty", Bytes{}, {}},
        {"absent", std::nullopt, {}},
    };
    // Each case fills only entry 0, since that is where names are read from.
    for (const auto& c : cases) EXPECT_EQ(archive_of({c.entry0}).names(), c.names) << c.name;
}

TEST(SoundArchive, ReadsTheSampleSounds) {
    testing::TempDir dir;
    sample::write_sample_data(dir.path());
    const SoundArchive archive = read_sound_archive(dir / "SOUND/SOUND.FLX");
    const auto sounds = sample::sample_sounds();

    ASSERT_EQ(archive.names().size(), sounds.size());
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        SCOPED_TRACE(sounds[i].name);
        EXPECT_EQ(archive.names()[i], sounds[i].name);
        // Sample numbers line up with entry indexes, so the first sound is sample 1; sounds the
        // generator stores as raw entries must come back invalid.
        const SoundSample s = archive.sample(static_cast<std::int64_t>(i + 1));
        ASSERT_EQ(s.valid, !sounds[i].raw_entry);
        if (!s.valid) continue;
        EXPECT_EQ(s.rate, sounds[i].rate);
        EXPECT_EQ(s.loop_start, sounds[i].loop_start);
        EXPECT_EQ(s.loop_length, sounds[i].loop_length);
        ASSERT_EQ(s.length, sounds[i].data.size());
        EXPECT_EQ(Bytes(s.data, s.data + s.length), sounds[i].data);
    }
    // One past the last sound names an entry that does not exist.
    EXPECT_FALSE(archive.sample(static_cast<std::int64_t>(sounds.size() + 1)).valid);

    const auto missing = dir / "NONE.FLX";
    // A missing file raises an error whose text includes the full path.
    EXPECT_EQ(testing::error_text([&] { read_sound_archive(missing); }), "cannot open " + missing.string());
}

TEST(SoundArchive, SampleBoundsAndValidity) {
    // 0xAC44 is 44100, which does not fit in a signed 16-bit value, so it checks how the rate is
    // read.
    sample::SampleSound sound{.name = "S", .rate = 0xAC44, .loop_start = 5, .loop_length = 3, .data = Bytes{1, 2, 3, 4}};
    sample::SampleSound overlong = sound;
    // The header claims 1000 bytes of data, but the case table still expects entry 3 to give the 4
    // real bytes.
    overlong.header_length = 1000;
    Bytes header_only = sample::asfx_sample(sound);
    // A 20-byte header with no data is still a valid sample of length 0, while the 19-byte copy
    // below is refused.
    header_only.resize(20);
    Bytes short_header = header_only;
    short_header.pop_back();
    Bytes wrong_magic = sample::asfx_sample(sound);
    wrong_magic[3] = 'Y';

    SoundArchive archive = archive_of({sample::asfx_sample(sound), sample::asfx_sample(sound), header_only,
                                       sample::asfx_sample(overlong), short_header, wrong_magic, std::nullopt});

    // n is the entry index: 1 and 3 are full samples, 2 is the bare 20-byte header, 4 is one byte
    // short, 5 has a changed magic byte, 6 is absent and 7 is past the end.
    const struct {
        std::int64_t n;
        bool valid;
        std::uint64_t length;
    } cases[] = {
        {0, false, 0},  // entry 0 starts with "ASFX" too
        {-1, false, 0}, {1, true, 4}, {2, true, 0}, {3, true, 4}, {4, false, 0},
        {5, false, 0},  {6, false, 0}, {7, false, 0},
    };
    for (const auto& c : cases) {
        const SoundSample s = archive.sample(c.n);
        EXPECT_EQ(s.valid, c.valid) << c.n;
        EXPECT_EQ(s.length, c.length) << c.n;
    }
    // A rate above 32767 Hz stays positive.
    EXPECT_EQ(archive.sample(1).rate, 44100);
    EXPECT_EQ(archive.sample(1).loop_start, 5u);
    EXPECT_EQ(archive.sample(1).loop_length, 3u);

    // The data stays where it was when the archive moves.
    const SoundSample before = archive.sample(3);
    const SoundArchive moved = std::move(archive);
    EXPECT_EQ(moved.sample(3).data, before.data);
    EXPECT_EQ(Bytes(before.data, before.data + before.length), (Bytes{1, 2, 3, 4}));
}

}  // namespace
}  // namespace halvrost
