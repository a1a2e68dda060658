// The tar reader: name forms, entry types, end markers, damaged headers, and pax records.
#include <gtest/gtest.h>

#include "read_entries.h"
#include "sample-archives/tar_archive.h"

namespace {

using halvrost::Bytes;
using halvrost::ByteSpan;
using halvrost::read_tar;
using halvrost::testing::read_entries;
using halvrost::testing::text_of;
namespace sample = halvrost::sample;

// Twelve entries go in and seven paths must come out. A long-name entry renames the entry after
// it, so "short" is reported as long_path. A long name followed by a symlink is dropped along with
// the link, so after-link keeps its own name. A pax path renames the next entry, and the fifo is
// skipped.
TEST(TarReader, EntriesAndTheirNames) {
    sample::TarEntry prefixed = sample::tar_file("bin/prog", "exe", 0755);
    prefixed.prefix = "pkg";
    sample::TarEntry slash_file = sample::tar_file("pkg/empty/", "");
    sample::TarEntry old_style = sample::tar_file("old", "o");
    // Type NUL counts as a regular file, and without the ustar magic the prefix field is not
    // joined to the name.
    old_style.type = '\0';
    old_style.ustar = false;
    old_style.prefix = "ignored";  // no ustar magic: the prefix field is not a prefix
    const std::string long_path = "pkg/" + std::string(150, 'n') + "/file.txt";
    const Bytes archive = sample::tar_archive({
        sample::tar_folder("pkg/"),
        prefixed,
        slash_file,
        old_style,
        sample::tar_long_name(long_path),
        sample::tar_file("short", "long named"),
        sample::tar_long_name("dropped/by/the/link"),
        {.name = "link", .type = '2'},
        sample::tar_file("after-link", "own name"),
        sample::tar_pax_header({{"size", "999"}, {"path", "pkg/pax path.txt"}, {"mtime", "1"}}),
        sample::tar_file("pax-short", "pax"),
        {.name = "fifo", .type = '6'},
    });
    const auto read = read_entries(read_tar, archive);
    ASSERT_TRUE(read.result.ok) << read.result.error;
    EXPECT_EQ(read.paths(), (std::vector<std::string>{"pkg/", "pkg/bin/prog", "pkg/empty/", "old", long_path,
                                                      "after-link", "pkg/pax path.txt"}));
    const auto& e = read.entries;
    EXPECT_TRUE(e[0].is_directory);
    EXPECT_TRUE(e[1].executable);
    EXPECT_FALSE(e[1].is_directory);
    EXPECT_EQ(text_of(e[1].data), "exe");
    EXPECT_TRUE(e[2].is_directory) << "a type 0 entry whose name ends with /";
    EXPECT_FALSE(e[3].executable);
    EXPECT_EQ(text_of(e[4].data), "long named");
    EXPECT_EQ(text_of(e[5].data), "own name");
    EXPECT_EQ(text_of(e[6].data), "pax") << "the header's own size field decides";
}

TEST(TarReader, EndMarkersAndDamage) {
    const sample::TarEntry file = sample::tar_file("a.txt", "abc");
    sample::TarEntry base256 = file;
    base256.base256_size = true;
    // The high byte makes a checksum over signed bytes differ from one over unsigned bytes, so the
    // signed variant below must be rejected.
    sample::TarEntry high_byte_name = sample::tar_file("caf\xE9.txt", "x");
    sample::TarEntry signed_sum = high_byte_name;
    signed_sum.signed_checksum = true;
    sample::TarEntry blank_padded = file;
    blank_padded.blank_padded = true;
    sample::TarEntry size_all_nul = sample::tar_file("empty", "");
    // A size field of NUL bytes must be read as size zero and not as damage.
    size_all_nul.size_text = "";
    sample::TarEntry size_broken = sample::tar_file("broken", "");
    size_broken.size_text = "1 2";
    // The header takes 512 bytes and the 600 data bytes fill two more blocks, 1536 bytes in all.
    // Cutting the archive to 1024 bytes leaves a declared size that runs past the end.
    Bytes size_past_end = sample::tar_archive({sample::tar_file("big", std::string(600, 'b'))}, 0);
    size_past_end.resize(1024);

    struct Case {
        const char* name;
        Bytes archive;
        std::string error;  // empty: read to the end
    };
    // A single zero block is enough as an end marker, while none at all, empty input or half a
    // block is an error.
    const Case cases[] = {
        {"one zero block", sample::tar_archive({file}, 1), ""},
        {"two zero blocks", sample::tar_archive({file}, 2), ""},
        {"a name with a byte above 0x7F", sample::tar_archive({high_byte_name}), ""},
        {"numbers with leading and trailing blanks", sample::tar_archive({blank_padded, file}), ""},
        {"a size field of NUL bytes", sample::tar_archive({size_all_nul, file}), ""},
        {"a blank between size digits", sample::tar_archive({size_broken}), "tar: bad size"},
        {"no zero block", sample::tar_archive({file}, 0), "tar: no end marker"},
        {"empty", {}, "tar: no end marker"},
        {"half a block", Bytes(300, 0), "tar: no end marker"},
        {"base-256 size", sample::tar_archive({base256}), "tar: bad size"},
        {"checksum over signed bytes", sample::tar_archive({signed_sum}), "tar: bad header checksum"},
        {"data past the end", size_past_end, "tar: bad size"},
    };
    for (const Case& c : cases) {
        const auto read = read_entries(read_tar, c.archive);
        EXPECT_EQ(read.result.ok, c.error.empty()) << c.name;
        EXPECT_EQ(read.result.error, c.error) << c.name;
    }
}

TEST(TarReader, ChecksumAndLimits) {
    Bytes bad_checksum = sample::tar_archive({sample::tar_file("a", "x")});
    // Byte 10 lies in the name field, so flipping its low bit changes the computed sum by one
    // while the stored checksum stays.
    bad_checksum[10] ^= 1;
    EXPECT_EQ(read_entries(read_tar, bad_checksum).result.error, "tar: bad header checksum");

    // With 4097 entries the reader must stop with an error after handing over exactly 4096; with
    // 4096 the archive reads to the end.
    std::vector<sample::TarEntry> many(4097, sample::tar_folder("d/"));
    const auto too_many = read_entries(read_tar, sample::tar_archive(many));
    EXPECT_EQ(too_many.result.error, "tar: too many entries");
    EXPECT_EQ(too_many.entries.size(), 4096u);
    many.pop_back();
    EXPECT_TRUE(read_entries(read_tar, sample::tar_archive(many)).result.ok);

    int calls = 0;
    // ++calls < 1 is already false on the first call, so the callback refuses the first entry.
    // Reading must then stop with "stopped" without calling the callback again.
    const auto stopped = read_tar(sample::tar_archive({sample::tar_file("a", "1"), sample::tar_file("b", "2")}),
                                  [&](halvrost::ArchiveEntry&) { return ++calls < 1; });
    EXPECT_EQ(stopped.error, "stopped");
    EXPECT_EQ(calls, 1);
}

// Each record is "length key=value\n", with the length counting the whole record. A record whose
// length is zero, too short, past the end, or not followed by a blank ends the search, so a path
// after damage is not reported.
TEST(PaxPath, Records) {
    struct Case {
        const char* name;
        std::string records;
        std::string path;
    };
    const Case cases[] = {
        {"path after others", sample::pax_record("size", "10") + sample::pax_record("path", "a/b"), "a/b"},
        {"no path", sample::pax_record("mtime", "1"), ""},
        {"empty path", sample::pax_record("path", ""), ""},
        {"a key that starts like path", sample::pax_record("pathx", "no") + sample::pax_record("path", "p"), "p"},
        {"length 0", "0 path=x\n", ""},
        {"no blank after the length", "12path=abcd\n", ""},
        {"record past the end", "99 path=x\n", ""},
        {"shorter than its digits and 2", "2 path=x\n", ""},
        {"damage before the path", "3 x\nx" + sample::pax_record("path", "late"), ""},
    };
    for (const Case& c : cases) {
        const Bytes bytes(c.records.begin(), c.records.end());
        EXPECT_EQ(halvrost::pax_path(bytes), c.path) << c.name;
    }
}

}  // namespace
