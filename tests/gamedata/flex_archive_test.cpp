/*
 * Builds Flex archive images by hand and checks how FlexArchive, read_flex_entry_head, FlexWriter,
 * write_flex_archive and read_whole_file treat them. An image is a 128-byte header with the entry
 * count at byte 84, then an index of 8-byte entries (offset, size) starting at byte 128, then the
 * entry data. The parse errors of a whole archive and of a partial read are compared case by case,
 * so both readers must apply the same layout rules. Writing goes through a sibling ".tmp" file
 * that is renamed onto the target, and the tests check what is left behind when that fails.
 */
#include "gamedata/flex_archive.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <optional>

#include "gamedata/data_files.h"
#include "gamedata/file_io.h"
#include "gamedata/flex_entry_read.h"
#include "sample-data/flex_image.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

namespace fs = std::filesystem;

// A zero-filled image of the given length that holds only the entry count.
Bytes header(std::uint32_t count, std::size_t length) {
    Bytes bytes(length, 0);
    put_u32(bytes, 84, count);
    return bytes;
}

// Writes index entry index at 128 + 8 * index: its offset at that position, then its size four
// bytes later.
void put_entry(Bytes& bytes, std::size_t index, std::uint32_t offset, std::uint32_t size) {
    put_u32(bytes, 128 + 8 * index, offset);
    put_u32(bytes, 132 + 8 * index, size);
}

// Returns the message thrown while parsing, or an empty string when the archive is accepted.
std::string parse_error(Bytes bytes, std::string_view name = "T.FLX") {
    return testing::error_text([&] { FlexArchive(std::move(bytes), name); });
}

TEST(FlexArchive, LayoutFaultsTable) {
    // A 140-byte image whose entry 0 covers bytes 136 to 139, ending exactly at the end of the
    // file.
    Bytes exact_end = header(1, 140);
    put_entry(exact_end, 0, 136, 4);
    Bytes past_end = exact_end;
    put_entry(past_end, 0, 136, 5);
    // Offset 0 with size 0xFFFFFFFF parses without error, so such an entry is treated as absent
    // and its size is never checked against the file.
    Bytes huge_absent = header(1, 136);
    put_entry(huge_absent, 0, 0, 0xFFFFFFFF);
    // 0xFFFFFFF0 + 0x20 is 0x100000010, which wraps to 0x10 in 32 bits and would look in bounds if
    // summed there. It must still be refused. Entry 0 is all zeros, so the error names entry 1.
    Bytes wrapping = header(2, 144);
    put_entry(wrapping, 1, 0xFFFFFFF0, 0x20);

    struct Case {
        const char* what;
        Bytes bytes;
        std::string error;
    } cases[] = {
        {"empty archive of 128 bytes", header(0, 128), ""},
        {"127 bytes", Bytes(127, 0), "T.FLX: too small for a Flex archive"},
        {"count 1000 in 200 bytes", header(1000, 200), "T.FLX: index exceeds file size"},
        {"offset 0, size 0xFFFFFFFF", huge_absent, ""},
        {"entry ending at the end", exact_end, ""},
        {"entry one byte past the end", past_end, "T.FLX: entry 0 out of bounds"},
        {"offset + size wrapping 32 bits", wrapping, "T.FLX: entry 1 out of bounds"},
    };
    // Each case is also written to a file so that read_flex_entry_head, which reads only the
    // header, the index and one entry's head, can be checked against the same expected error.
    const testing::TempDir dir;
    const fs::path file = dir / "T.FLX";
    for (auto& c : cases) {
        EXPECT_EQ(parse_error(c.bytes), c.error) << c.what;
        write_file_replacing(file, c.bytes);
        EXPECT_EQ(testing::error_text([&] { read_flex_entry_head(file, 0, 4, "T.FLX"); }), c.error)
            << c.what << ", read in part";
    }
    // With an empty name the messages fall back to the label "Flex archive".
    EXPECT_EQ(parse_error(Bytes(5, 0), ""), "Flex archive: too small for a Flex archive");
}

// Read in part, an entry's head is the start of what the whole archive holds there.
TEST(FlexEntryHead, StartOfTheEntryAsInTheWholeArchive) {
    // The entries are present, absent, present but empty, and present; the loop below also asks
    // for index count(), one past the last entry, which must read as absent.
    const Bytes image = sample::flex_image({Bytes{1, 2, 3, 4, 5, 6}, std::nullopt, Bytes{}, Bytes{7, 8}});
    const testing::TempDir dir;
    const fs::path file = dir / "T.FLX";
    write_file_replacing(file, image);
    const FlexArchive whole(image, "T.FLX");
    for (std::uint64_t n = 0; n <= whole.count(); ++n) {
        const ByteSpan entry = whole.entry(n);
        const std::optional<Bytes> head = read_flex_entry_head(file, n, 4, "T.FLX");
        ASSERT_EQ(head.has_value(), is_present(entry)) << "entry " << n;
        // The expected head is the first min(size, 4) bytes: all 2 bytes of the last entry and
        // none of the empty one.
        const Bytes start(entry.begin(), entry.begin() + std::min<std::size_t>(entry.size(), 4));
        EXPECT_EQ(head.value_or(Bytes{}), start) << "entry " << n;
    }
    // A directory cannot be opened as an archive file, and the message names the path.
    EXPECT_EQ(testing::error_text([&] { read_flex_entry_head(dir.path(), 0, 4, "T.FLX"); }),
              "cannot open " + dir.path().string());
}

TEST(FlexArchive, EntriesKeepAbsentApartFromEmpty) {
    // 156 bytes = 128 header + 3 * 8 index + 4 data bytes at 152. Entries 1 and 2 both start at
    // 152, one with size 0 and one with size 4.
    Bytes bytes = header(3, 156);
    put_entry(bytes, 0, 0, 0xFFFFFFFF);
    put_entry(bytes, 1, 152, 0);
    put_entry(bytes, 2, 152, 4);
    bytes[152] = 7;
    FlexArchive archive(std::move(bytes), "T");
    ASSERT_EQ(archive.count(), 3u);
    EXPECT_FALSE(is_present(archive.entry(0)));
    EXPECT_TRUE(is_present(archive.entry(1)));
    EXPECT_EQ(archive.entry(1).size(), 0u);
    ASSERT_EQ(archive.entry(2).size(), 4u);
    EXPECT_EQ(archive.entry(2)[0], 7);
    // Indexes at or past count(), up to the largest uint64, give an absent entry instead of
    // throwing.
    EXPECT_FALSE(is_present(archive.entry(3)));
    EXPECT_FALSE(is_present(archive.entry(std::numeric_limits<std::uint64_t>::max())));
}

// The title is read from the start of the header. It stops at a zero byte, drops 0x1A bytes and is
// at most 82 bytes long when no zero comes first.
TEST(FlexArchive, TitleRules) {
    auto title_of = [](Bytes bytes) { return FlexArchive(std::move(bytes), "T").title(); };
    Bytes letters = header(0, 128);
    for (int i = 0; i < 10; ++i) letters[i] = static_cast<std::uint8_t>('A' + i);
    EXPECT_EQ(title_of(letters), "ABCDEFGHIJ");

    Bytes padded = header(0, 128);
    padded[0] = 0x1A;
    padded[1] = 'x';
    padded[2] = 0x1A;
    padded[3] = 'y';
    EXPECT_EQ(title_of(padded), "xy");

    Bytes no_zero = header(0, 128);
    std::fill_n(no_zero.begin(), 84, std::uint8_t{'q'});
    EXPECT_EQ(title_of(no_zero), std::string(82, 'q'));

    // A FlexWriter fills the title bytes with 0x1A, which are all dropped, so its title is empty.
    EXPECT_EQ(title_of(FlexWriter(2).image()), "");
    EXPECT_EQ(title_of(sample::flex_image({}, "Sample")), "Sample");
}

// Only entries 0 and 9 are set among 1024. Unset index entries stay zero and read back as absent,
// and the data of the set entries is packed in index order right after the index.
TEST(FlexWriter, SparseImageMatchesHandBuiltBytes) {
    FlexWriter writer(1024);
    const Bytes first{1, 2, 3};
    const Bytes ninth{9, 9};
    writer.set_entry(0, first);
    writer.set_entry(9, ninth);

    // 128 + 8 * 1024 = 8320: entry 0 gets offset 8320 with size 3, so entry 9 follows at 8323 with
    // size 2.
    const std::size_t data_start = 128 + 8 * 1024;
    Bytes expected(data_start, 0);
    std::fill_n(expected.begin(), 82, std::uint8_t{0x1A});
    put_u32(expected, 84, 1024);
    put_u32(expected, 88, 1);
    put_entry(expected, 0, data_start, 3);
    put_entry(expected, 9, data_start + 3, 2);
    append_bytes(expected, first);
    append_bytes(expected, ninth);
    EXPECT_EQ(writer.image(), expected);

    FlexArchive archive(writer.image(), "W");
    for (std::size_t i = 0; i < 1024; ++i) EXPECT_EQ(is_present(archive.entry(i)), i == 0 || i == 9) << i;
}

// An index equal to the writer's count is refused. With no entry set, the image is only the header
// and 2 index entries, 144 bytes.
TEST(FlexWriter, SettingEntries) {
    FlexWriter writer(2);
    EXPECT_EQ(testing::error_text([&] { writer.set_entry(2, Bytes{1}); }), "Flex entry 2 out of range");
    EXPECT_EQ(writer.image().size(), 128u + 16);

    writer.set_entry(0, Bytes{});
    writer.set_entry(1, Bytes{1});
    // Setting an entry again replaces its bytes; only {2, 3} reach the image.
    writer.set_entry(1, Bytes{2, 3});
    FlexArchive archive(writer.image(), "W");
    EXPECT_TRUE(is_present(archive.entry(0)));
    EXPECT_EQ(archive.entry(0).size(), 0u);
    EXPECT_EQ(Bytes(archive.entry(1).begin(), archive.entry(1).end()), (Bytes{2, 3}));
}

// Reads a file's raw bytes with a stream, independently of read_whole_file.
std::string text_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FlexWriter, WriteReplacesTargetWhole) {
    testing::TempDir dir;
    const fs::path target = dir / "SAVEGAME.3";
    // The old target is longer than the new image, so the check below fails if any stale tail
    // bytes survive the write.
    std::ofstream(target) << std::string(5000, 'x');
    FlexWriter writer(1);
    writer.set_entry(0, Bytes{4, 5});
    write_flex_archive(writer, target);
    EXPECT_EQ(read_whole_file(target), writer.image());
    // After a successful write, no temporary file is left next to the target.
    EXPECT_FALSE(fs::exists(dir / "SAVEGAME.3.tmp"));
}

TEST(FlexWriter, WriteFailuresLeaveTheOldTarget) {
    testing::TempDir dir;
    const fs::path target = dir / "SAVEGAME.3";
    std::ofstream(target) << "old";
    // The temporary file is the target's path with ".tmp" appended, in the same folder.
    const FlexWriter writer(1);

    // A folder where the temporary file goes: the temporary cannot be written.
    fs::create_directory(dir / "SAVEGAME.3.tmp");
    EXPECT_EQ(testing::error_text([&] { write_flex_archive(writer, target); }),
              "cannot write " + (dir / "SAVEGAME.3.tmp").string());
    // A failure before the rename leaves the old content untouched.
    EXPECT_EQ(text_of(target), "old");

    // A target below a regular file.
    EXPECT_THROW(write_flex_archive(writer, target / "x"), std::runtime_error);

    // A non-empty folder at the target: the rename fails and takes its temporary file away.
    const fs::path folder_target = dir / "FOLDER";
    fs::create_directories(folder_target / "inside");
    // Renaming onto a non-empty folder throws filesystem_error with the temporary as path1 and the
    // target as path2.
    try {
        write_flex_archive(writer, folder_target);
        ADD_FAILURE() << "no failure";
    } catch (const fs::filesystem_error& e) {
        EXPECT_NE(std::string(e.what()).find("rename"), std::string::npos);
        EXPECT_EQ(e.path1(), dir / "FOLDER.tmp");
        EXPECT_EQ(e.path2(), folder_target);
    }
    EXPECT_FALSE(fs::exists(dir / "FOLDER.tmp"));
}

// Only regular files are read. A directory, a missing path and a device such as /dev/zero all fail
// with "cannot open" and the path, while an empty regular file yields no bytes.
TEST(ReadWholeFile, RefusesWhatIsNotARegularFile) {
    testing::TempDir dir;
    std::ofstream(dir / "empty");
    EXPECT_TRUE(read_whole_file(dir / "empty").empty());
    for (const fs::path& path : {dir.path(), dir / "missing", fs::path("/dev/zero")})
        EXPECT_EQ(testing::error_text([&] { read_whole_file(path); }), "cannot open " + path.string());
    EXPECT_THROW(open_flex_archive(dir / "missing"), std::runtime_error);
}

// Reading into an existing Bytes keeps its storage when the new file fits, yet resizes to the
// file's length, so nothing of the earlier 5000-byte content remains.
TEST(ReadWholeFile, IntoAKeptBlockGivesTheFileAlone) {
    testing::TempDir dir;
    std::ofstream(dir / "long") << std::string(5000, 'x');
    std::ofstream(dir / "short") << "abc";
    std::ofstream(dir / "empty");
    Bytes bytes;
    read_whole_file(dir / "long", bytes);
    EXPECT_EQ(bytes, Bytes(5000, 'x'));
    const std::uint8_t* block = bytes.data();
    read_whole_file(dir / "short", bytes);
    EXPECT_EQ(bytes, (Bytes{'a', 'b', 'c'}));
    EXPECT_EQ(bytes.data(), block) << "the block is reused";
    read_whole_file(dir / "empty", bytes);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(testing::error_text([&] { read_whole_file(dir / "missing", bytes); }),
              "cannot open " + (dir / "missing").string());
}

}  // namespace
}  // namespace halvrost
