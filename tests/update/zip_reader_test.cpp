// The zip reader: entries and their flags, the end-record search, and every failure it reports.
#include <gtest/gtest.h>

#include "read_entries.h"
#include "sample-archives/zip_archive.h"

namespace {

using halvrost::Bytes;
using halvrost::read_zip;
using halvrost::testing::read_entries;
using halvrost::testing::text_of;
namespace sample = halvrost::sample;

TEST(ZipReader, EntriesAndTheirFlags) {
    sample::ZipEntry unix_exe = sample::zip_file("pkg/prog", "elf", 8);
    // 0100755 is a regular-file type with mode 755 in the Unix mode bits, so the entry reads as
    // executable.
    unix_exe.unix_mode = 0100755;
    sample::ZipEntry dos_file = sample::zip_file("pkg/dos.txt", "dos");
    dos_file.host_system = 0;
    dos_file.unix_mode = 0100755;  // execute bits count only for a Unix host
    sample::ZipEntry link = sample::zip_file("pkg/link", "target/name");
    link.unix_mode = 0120777;
    sample::ZipEntry folder_method_99 = sample::zip_folder("pkg/odd/");
    folder_method_99.method = 99;
    // A 100000-byte body, deflated with method 8 like prog, must inflate back whole.
    const std::string big(100000, 'z');

    const auto read =
        read_entries(read_zip, sample::zip_archive({sample::zip_folder("pkg/"), unix_exe, dos_file, link,
                                                    folder_method_99, sample::zip_file("pkg/big", big, 8)}));
    ASSERT_TRUE(read.result.ok) << read.result.error;
    EXPECT_EQ(read.paths(),
              (std::vector<std::string>{"pkg/", "pkg/prog", "pkg/dos.txt", "pkg/link", "pkg/odd/", "pkg/big"}));
    const auto& e = read.entries;
    EXPECT_TRUE(e[0].is_directory);
    EXPECT_TRUE(e[0].executable) << "a Unix folder's mode has execute bits";
    EXPECT_TRUE(e[1].executable);
    EXPECT_EQ(text_of(e[1].data), "elf");
    EXPECT_FALSE(e[2].executable);
    EXPECT_EQ(text_of(e[3].data), "target/name") << "a link is a plain file holding its text";
    EXPECT_TRUE(e[4].is_directory) << "folders are not checked";
    EXPECT_EQ(text_of(e[5].data), big);
}

TEST(ZipReader, EndRecordSearch) {
    const std::vector<sample::ZipEntry> one = {sample::zip_file("a", "1")};
    // The end record is 22 bytes plus a comment of up to 65535 bytes. The largest comment is still
    // found, but one trailing byte pushes the record out of reach of the search.
    EXPECT_TRUE(read_entries(read_zip, sample::zip_archive(one, {.comment_size = 65535})).result.ok);
    EXPECT_EQ(
        read_entries(read_zip, sample::zip_archive(one, {.comment_size = 65535, .trailing_bytes = 1})).result.error,
        "zip: no end of central directory");
    EXPECT_TRUE(read_entries(read_zip, sample::zip_archive({})).result.ok) << "an empty archive";
}

TEST(ZipReader, CallbackStopsTheRead) {
    int calls = 0;
    const auto result = read_zip(sample::zip_archive({sample::zip_folder("a/"), sample::zip_file("a/b", "b")}),
                                 [&](halvrost::ArchiveEntry&) { return ++calls < 1; });
    EXPECT_EQ(result.error, "stopped");
    EXPECT_EQ(calls, 1);
}

TEST(ZipReader, Failures) {
    // Every failing entry follows a good one named first, so each fault must be found past the
    // first entry.
    auto archive_of = [](sample::ZipEntry entry, sample::ZipLayout layout = {}) {
        return sample::zip_archive({sample::zip_file("first", "ok"), std::move(entry)}, layout);
    };
    sample::ZipEntry wrong_crc = sample::zip_file("c.txt", "checked");
    wrong_crc.crc = 1234;
    sample::ZipEntry stored_sizes = sample::zip_file("s.bin", "0123456789");
    // The stored data is 10 bytes while the header claims 12.
    stored_sizes.uncompressed_size = 12;
    sample::ZipEntry deflated_short = sample::zip_file("d.bin", "0123456789", 8);
    deflated_short.uncompressed_size = 11;
    sample::ZipEntry method_99 = sample::zip_file("m.bin", "x");
    method_99.method = 99;
    sample::ZipEntry encrypted = sample::zip_file("e.bin", "x");
    encrypted.encrypted = true;
    sample::ZipEntry huge = sample::zip_file("h.bin", "x");
    // 268435456 is 256 MiB, and with first's 2 bytes the sum goes over it.
    huge.uncompressed_size = 268435456;
    sample::ZipEntry past_end = sample::zip_file("p.bin", "x");
    past_end.compressed_size = 1000000;
    const Bytes two_files = archive_of(sample::zip_file("second", "2"));
    Bytes bad_local = two_files;
    // Byte 0 starts the local header of first, so its signature no longer matches.
    bad_local[0] = 'X';
    Bytes bad_central = two_files;
    // Steps back from the end past the 22-byte end record and both central entries, whose names,
    // first and second, are 5 and 6 bytes, to reach the start of the central directory.
    const std::size_t directory = two_files.size() - 22 - 2 * (46 + 3) - 5 - 6;
    bad_central[directory] = 'X';

    struct Case {
        const char* name;
        Bytes archive;
        std::string error;
    };
    // 0xFFFF in the count and 0xFFFFFFFF in the directory size or offset are the zip64 markers. A
    // count of 3 stays under the entry limit but exceeds the two entries the directory holds, so
    // the third read fails. The 21 bytes of the too-short case are one short of the 22-byte end
    // record.
    const Case cases[] = {
        {"wrong CRC", archive_of(wrong_crc), "zip: bad checksum of c.txt"},
        {"stored sizes 10 and 12", archive_of(stored_sizes), "zip: bad stored size"},
        {"deflated to another size", archive_of(deflated_short), "zip: cannot inflate d.bin"},
        {"method 99", archive_of(method_99), "zip: unsupported method"},
        {"encrypted", archive_of(encrypted), "zip: encrypted entry"},
        {"sum over 256 MiB", archive_of(huge), "zip: too big"},
        {"data past the end", archive_of(past_end), "zip: entry out of the file"},
        {"bad local header", bad_local, "zip: bad local header"},
        {"bad central entry", bad_central, "zip: bad central entry"},
        {"zip64 count", archive_of(sample::zip_file("z", "z"), {.count = 0xFFFF}), "zip: zip64 is not supported"},
        {"zip64 size", archive_of(sample::zip_file("z", "z"), {.directory_size = 0xFFFFFFFF}),
         "zip: zip64 is not supported"},
        {"zip64 offset", archive_of(sample::zip_file("z", "z"), {.directory_offset = 0xFFFFFFFF}),
         "zip: zip64 is not supported"},
        {"4097 entries", archive_of(sample::zip_file("z", "z"), {.count = 4097}), "zip: too many entries"},
        {"directory past the end", archive_of(sample::zip_file("z", "z"), {.directory_size = 100000}),
         "zip: bad central directory"},
        {"directory offset past the end", archive_of(sample::zip_file("z", "z"), {.directory_offset = 100000}),
         "zip: bad central directory"},
        {"more entries than the directory holds", archive_of(sample::zip_file("z", "z"), {.count = 3}),
         "zip: bad central entry"},
        {"too short", Bytes(21, 0), "zip: too short"},
        {"no end record", Bytes(100, 0), "zip: no end of central directory"},
    };
    // Each case must fail with exactly its own message, so a fault caught by an earlier check
    // shows up as a wrong message.
    for (const Case& c : cases) {
        const auto read = read_entries(read_zip, c.archive);
        EXPECT_FALSE(read.result.ok) << c.name;
        EXPECT_EQ(read.result.error, c.error) << c.name;
    }
}

}  // namespace
