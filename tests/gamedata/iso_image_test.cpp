/*
 * Checks IsoImage end to end against images that the sample-data helpers build in memory or in a
 * temporary folder. It covers opening cooked 2048-byte and raw 2352-byte images directly or
 * through a cue sheet, and the errors for bad or damaged images. It also covers the walk over
 * folder records, case-insensitive lookup, byte-range reads, and extraction with its progress
 * calls, skip list, name checks and refusal of links. disc_tree and kDiscPaths give one shared
 * tree and the paths its walk must yield, in order, while paths_of, stream_of and write_text are
 * small adapters the tests share. The last two tests check cue_image_name and resolve_cue on their
 * own.
 */
#include "gamedata/iso_image.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "gamedata/file_io.h"
#include "sample-data/cue_sheet_data.h"
#include "sample-data/iso_image_data.h"
#include "sample-data/sample_data.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

namespace fs = std::filesystem;
using sample::IsoNode;
using sample::SectorForm;

Bytes pattern(std::size_t size, std::uint8_t seed) {
    Bytes bytes(size);
    // Byte i is seed + 7i + i/251, kept to its low 8 bits; for seed 3, i = 251 gives 3 + 1757 + 1
    // = 1761, stored as 225. The i / 251 term makes byte i + 256 and byte i + 2048 differ from
    // byte i, so a read that lands one such step off does not compare equal.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7 + i / 251);
    return bytes;
}

// file and folder fill the first four IsoNode fields in order: name, whether it is a folder, the
// file bytes and the children; the remaining fields keep their defaults.
IsoNode file(std::string name, Bytes data) { return {std::move(name), false, std::move(data), {}}; }
IsoNode folder(std::string name, std::vector<IsoNode> children) { return {std::move(name), true, {}, std::move(children)}; }

// Names as discs store them, a file spanning sectors, an empty file, and CATALOG folders at the
// top (in lower case) and further down.
std::vector<IsoNode> disc_tree() {
    // Each name keeps the ';1' suffix stored on disc, and "NOEXT.;1" also ends in a bare dot
    // before it, so the walk must strip both.
    return {
        file("README.TXT;1", Bytes{'h', 'i'}),
        file("NOEXT.;1", Bytes{'x'}),
        folder("STATIC", {file("ANIM.DAT;1", pattern(5000, 3)), file("EMPTY.DAT;1", {}),
                          folder("DEEP", {folder("CATALOG", {file("KEEP.DAT;1", Bytes{1, 2, 3})})})}),
        folder("catalog", {file("SKIP.DAT;1", Bytes{9})}),
        file("CATALOG;1", Bytes{'c'}),
    };
}

// The paths the walk must give for disc_tree, in walk order: the ';1' and the bare dot are gone,
// folders are not listed themselves, and a folder's files come before the entries that follow it.
const std::vector<std::string> kDiscPaths = {"README.TXT", "NOEXT", "STATIC/ANIM.DAT", "STATIC/EMPTY.DAT",
                                             "STATIC/DEEP/CATALOG/KEEP.DAT", "catalog/SKIP.DAT", "CATALOG"};

// Keeps image.files() in its stored order, so comparing against kDiscPaths checks order as well as
// content.
std::vector<std::string> paths_of(const IsoImage& image) {
    std::vector<std::string> paths;
    for (const IsoFile& f : image.files()) paths.push_back(f.path);
    return paths;
}

// Feeds the IsoImage constructor that takes a stream and a name; that name is what its errors
// show, as in the "deep.iso nests folders" message.
std::unique_ptr<std::istream> stream_of(const Bytes& bytes) {
    return std::make_unique<std::istringstream>(std::string(bytes.begin(), bytes.end()));
}

// Splits path into parent folder and file name for write_data_file; used for cue sheets and for
// plain files planted where extraction will write.
void write_text(const fs::path& path, const std::string& text) {
    sample::write_data_file(path.parent_path(), path.filename(), Bytes(text.begin(), text.end()));
}

// Every image and sheet that write_cue_variants writes, plus the cooked game.iso, must report its
// sector layout, resolve to the image file, and yield the same paths and file bytes.
TEST(IsoImage, OpensEverySectorFormAndCueSheet) {
    testing::TempDir dir;
    sample::write_data_file(dir.path(), "game.iso", sample::iso_image(disc_tree(), SectorForm::cooked));
    sample::write_cue_variants(dir.path(), disc_tree());
    const auto data_offset = [](SectorForm form) {
        // Bytes in front of the 2048 data bytes of each sector: none when cooked, the 12-byte sync
        // and 4-byte header in raw Mode 1, and 8 more subheader bytes for the remaining raw form.
        return form == SectorForm::cooked ? 0u : form == SectorForm::raw_mode1 ? 16u : 24u;
    };

    // Each raw image opens by its own name and through its sheet.
    std::vector<std::pair<std::string, sample::CueVariant>> cases = {{"game.iso", {"", "", "game.iso", SectorForm::cooked}}};
    // Each variant is tried twice, once by its image file and once by its cue sheet, and both must
    // end at the same image.
    for (const sample::CueVariant& cue : sample::cue_variants()) {
        cases.emplace_back(cue.image, cue);
        cases.emplace_back(cue.cue, cue);
    }
    for (const auto& [name, expected] : cases) {
        IsoImage image(dir / name);
        EXPECT_EQ(image.sector_size(), expected.form == SectorForm::cooked ? 2048u : 2352u) << name;
        EXPECT_EQ(image.data_offset(), data_offset(expected.form)) << name;
        // path() names the image file even when a sheet was opened, so a sheet resolves to the
        // file its FILE line names.
        EXPECT_EQ(image.path(), dir / expected.image) << name;
        EXPECT_EQ(paths_of(image), kDiscPaths) << name;
        // A length of ~0ull asks for everything from offset 0; the read stops at the file's 5000
        // bytes, which span three 2048-byte sectors.
        EXPECT_EQ(image.read_range(*image.find("STATIC/ANIM.DAT"), 0, ~0ull), pattern(5000, 3)) << name;
    }
}

TEST(IsoImage, OpenFailures) {
    testing::TempDir dir;
    const Bytes good = sample::iso_image(disc_tree());
    Bytes random = pattern(40000, 11);
    Bytes cut_in_folders = good;
    // The sample image keeps the root folder's records in sector 18, so cutting 100 bytes into it
    // leaves them incomplete.
    cut_in_folders.resize(18 * 2048 + 100);
    // The root folder claiming 4 GiB must fail before any buffer of that size is made.
    Bytes huge_root = good;
    // Sector 16 is the primary volume descriptor; its root folder record starts at byte 156 and
    // the little-endian data length sits 10 bytes in, hence 166. 0xFFFFF800 is 4 GiB minus one
    // 2048-byte sector, still a whole number of sectors.
    put_u32(huge_root, 16 * 2048 + 166, 0xFFFFF800);
    // A folder holding a record that points back at itself.
    IsoNode loop = folder("A", {file("F;1", Bytes{1})});
    // The walk enters A and meets A again inside it, so the loop must be reported at /A/A/ rather
    // than entered again.
    loop.children.push_back({"A", true, {}, {}, true, false});

    struct Case {
        const char* what;
        Bytes bytes;
        std::string error;  // after the image path
    } cases[] = {
        {"random bytes", random, " is not an ISO 9660 image"},
        {"shorter than the descriptor", Bytes(100, 1), " is not an ISO 9660 image"},
        {"empty", {}, " is not an ISO 9660 image"},
        {"cut inside the folders", cut_in_folders, "ISO image truncated"},
        {"root of 4 GiB", huge_root, "ISO image truncated"},
        {"folder loop", sample::iso_image({loop}), " has a folder loop at /A/A/"},
    };
    for (const Case& c : cases) {
        const fs::path path = dir / "x.iso";
        sample::write_data_file(dir.path(), "x.iso", c.bytes);
        // A leading space marks a tail to append after the image path, giving path + " is not an
        // ISO 9660 image"; other messages are compared whole.
        const std::string expected = c.error.front() == ' ' ? path.string() + c.error : c.error;
        // The image is built and dropped inside the lambda; error_text yields the message of that
        // failing construction.
        EXPECT_EQ(testing::error_text([&] { IsoImage{path}; }), expected) << c.what;
    }

    // FILES is not the FILE keyword, so this sheet names nothing; folder.iso is a folder where an
    // image file is expected.
    write_text(dir / "none.cue", "TRACK 01 MODE1/2352\n  FILES\n");
    fs::create_directory(dir / "folder.iso");
    EXPECT_EQ(testing::error_text([&] { IsoImage{dir / "none.cue"}; }), (dir / "none.cue").string() + " names no image file");
    // A sheet that does not exist fails like one without a FILE line, not with "cannot open".
    EXPECT_EQ(testing::error_text([&] { IsoImage{dir / "missing.cue"}; }),
              (dir / "missing.cue").string() + " names no image file");
    // A missing image and a folder under an image name both fail with "cannot open".
    EXPECT_EQ(testing::error_text([&] { IsoImage{dir / "missing.iso"}; }), "cannot open " + (dir / "missing.iso").string());
    EXPECT_EQ(testing::error_text([&] { IsoImage{dir / "folder.iso"}; }), "cannot open " + (dir / "folder.iso").string());
}

// find only checks that the message contains this text, so what follows /D/D/ is not fixed by the
// test.
TEST(IsoImage, DeepNestingStopsInOrder) {
    IsoNode node = file("LEAF;1", Bytes{1});
    // Each pass wraps the previous node in a new folder D, so the leaf ends up 80 folders deep.
    for (int i = 0; i < 80; ++i) node = folder("D", {node});
    EXPECT_NE(testing::error_text([&] { IsoImage(stream_of(sample::iso_image({node})), "deep.iso"); })
                  .find("deep.iso nests folders too deeply at /D/D/"),
              std::string::npos);
}

TEST(IsoImage, RecordsGoOnInTheBlockAfterAGap) {
    // 50 records of 48 bytes: the 42nd no longer fits the first block, so the rest of that block
    // is padding that begins with a zero length, and the walk goes on in the second block.
    std::vector<IsoNode> many;
    std::vector<std::string> expected;
    for (int i = 0; i < 50; ++i) {
        // Each record is 33 fixed bytes plus the 14-byte name "FILE_1xx.DAT;1", 47 bytes, padded
        // to an even 48.
        const std::string name = "FILE_" + std::to_string(100 + i) + ".DAT";
        many.push_back(file(name + ";1", Bytes{static_cast<std::uint8_t>(i)}));
        expected.push_back("SPILL/" + name);
    }
    expected.push_back("Z.DAT");
    const Bytes bytes = sample::iso_image({folder("SPILL", many), file("Z.DAT;1", Bytes{5})});
    // The root's first record after "." and ".." starts 68 bytes into sector 18 and holds its
    // extent at byte 2; that sector number times 2048 is SPILL's byte offset.
    const std::size_t spill = std::size_t{read_u32(bytes, 18 * 2048 + 68 + 2)} * 2048;
    // "." and ".." take 34 bytes each; after 41 records the offset is 68 + 1968 = 2036, and a 42nd
    // 48-byte record would end at 2084, past 2048.
    const std::size_t gap = 68 + 41 * 48;
    // The padding starts with a zero length byte and the second block starts with a real 48-byte
    // record; the walk must skip from one to the other.
    ASSERT_EQ(bytes[spill + gap], 0);
    ASSERT_EQ(bytes[spill + 2048], 48);

    IsoImage image(stream_of(bytes), "s.iso");
    EXPECT_EQ(paths_of(image), expected);
    const IsoFile* after_gap = image.find("SPILL/FILE_141.DAT");
    ASSERT_NE(after_gap, nullptr);
    // FILE_141 is the 42nd record, the first in the second block; its one byte is 41, and asking
    // for 10 bytes yields only that one.
    EXPECT_EQ(image.read_range(*after_gap, 0, 10), Bytes{41});
}

TEST(IsoImage, WalkKeepsWhatDamagedFoldersStillHold) {
    // 70 long names packed tightly, so one record crosses the 2048-byte boundary.
    std::vector<IsoNode> many;
    std::vector<std::string> expected;
    for (int i = 0; i < 70; ++i) {
        // "LONG_FILE_NAME_NUMBER_1xx.DAT;1" is 31 bytes, making 64-byte records; after the 68
        // bytes of "." and "..", the 31st record runs from 1988 to 2052.
        const std::string name = "LONG_FILE_NAME_NUMBER_" + std::to_string(100 + i) + ".DAT";
        many.push_back(file(name + ";1", Bytes{static_cast<std::uint8_t>(i)}));
        expected.push_back("PACKED/" + name);
    }
    IsoNode packed = folder("PACKED", many);
    // Lets the sample writer place records across block boundaries instead of padding the rest of
    // the block.
    packed.records_cross_blocks = true;
    expected.push_back("Z.DAT");
    IsoImage image(stream_of(sample::iso_image({packed, file("Z.DAT;1", Bytes{5})})), "p.iso");
    // All 70 names come back, so the record crossing the boundary is still read whole.
    EXPECT_EQ(paths_of(image), expected);
    // Lookup ignores case; the 70th file holds the byte 69.
    EXPECT_EQ(image.read_range(*image.find("packed/long_file_name_number_169.dat"), 0, 10), Bytes{69});

    // A record whose length byte is too small for its name ends that folder's walk only.
    Bytes damaged = sample::iso_image({folder("A", {file("ONE;1", {}), file("TWO;1", {})}), file("B;1", {})});
    const std::size_t folder_a = std::size_t{read_u32(damaged, 18 * 2048 + 68 + 2)} * 2048;
    // Skips "." and ".." (34 bytes each) and ONE's 38-byte record (33 + "ONE;1") to land on TWO's
    // record.
    const std::size_t second_record = folder_a + 34 + 34 + 38;
    // Byte 33 of a record is the first name byte, confirming the offset before the damage.
    ASSERT_EQ(damaged[second_record + 33], 'T');
    // 36 is less than the 38 bytes that 33 + "TWO;1" needs; the walk of A ends there, but the
    // root's walk goes on to B.
    damaged[second_record] = 36;
    EXPECT_EQ(paths_of(IsoImage(stream_of(damaged), "d.iso")), (std::vector<std::string>{"A/ONE", "B"}));
}

// find ignores case, returns the stored path, and matches only whole file paths, never folders or
// prefixes.
TEST(IsoImage, FindAndReadRange) {
    IsoImage image(stream_of(sample::iso_image(disc_tree())), "t.iso");
    ASSERT_NE(image.find("static/anim.dat"), nullptr);
    EXPECT_EQ(image.find("static/anim.dat")->path, "STATIC/ANIM.DAT");
    EXPECT_EQ(image.find("STATIC"), nullptr);
    EXPECT_EQ(image.find("STATIC/ANIM.DA"), nullptr);

    const IsoFile& anim = *image.find("STATIC/ANIM.DAT");
    const Bytes whole = pattern(5000, 3);
    // 20 bytes from 2040 cross the first sector boundary at 2048.
    EXPECT_EQ(image.read_range(anim, 2040, 20), Bytes(whole.begin() + 2040, whole.begin() + 2060));
    // Reads past the end are cut short: 4990 + 100 gives the last 10 bytes.
    EXPECT_EQ(image.read_range(anim, 4990, 100), Bytes(whole.begin() + 4990, whole.end()));
    // An offset at or past the end gives an empty result, including ~0ull for both offset and
    // length, whose sum does not fit in 64 bits.
    EXPECT_TRUE(image.read_range(anim, 5000, 1).empty());
    EXPECT_TRUE(image.read_range(anim, ~0ull, ~0ull).empty());

    // A file whose size claims 4 GiB is refused before anything is allocated.
    const IsoFile huge{"HUGE", anim.extent, 0xFFFFFFFF};
    EXPECT_EQ(testing::error_text([&] { image.read_range(huge, 0, ~0ull); }), "ISO image truncated");
    // Sector numbers whose sum with the offset would wrap round to the start of the image.
    struct Range {
        std::uint64_t first_sector, length, offset;
    };
    // Each range pairs a sector number at the 32- or 64-bit limit with a length and byte offset;
    // every one must fail as truncated.
    for (const Range r : {Range{0xFFFFFFFF, 1, 0}, Range{~0ull, 2048, 17 * 2048}, Range{~0ull, 17 * 2048, 0},
                          Range{~0ull, 1, 0}}) {
        Bytes out;
        EXPECT_EQ(testing::error_text([&] { image.read_sectors(r.first_sector, r.length, out, r.offset); }),
                  "ISO image truncated")
            << r.first_sector << " " << r.offset;
    }
}

// With the skip list {"CATALOG"}, the top-level folder "catalog" is dropped despite its lower
// case, while the top-level file CATALOG and the deeper CATALOG folder are written.
TEST(IsoImage, ExtractionSkipsOnlyTopLevelCatalog) {
    testing::TempDir dir;
    // "t.bin" is only the name used in messages; the bytes come from the stream in raw Mode 2 XA
    // form.
    IsoImage image(stream_of(sample::iso_image(disc_tree(), SectorForm::raw_mode2_xa)), "t.bin");
    std::vector<std::pair<std::uint64_t, std::uint64_t>> calls;
    image.extract_to(dir / "data", {"CATALOG"}, [&](std::uint64_t done, std::uint64_t total) {
        calls.emplace_back(done, total);
    });

    // EMPTY.DAT must still be written, with no bytes.
    const sample::FileList expected = {{"CATALOG", Bytes{'c'}},
                                       {"NOEXT", Bytes{'x'}},
                                       {"README.TXT", Bytes{'h', 'i'}},
                                       {"STATIC/ANIM.DAT", pattern(5000, 3)},
                                       {"STATIC/DEEP/CATALOG/KEEP.DAT", Bytes{1, 2, 3}},
                                       {"STATIC/EMPTY.DAT", {}}};
    EXPECT_EQ(sample::files_below(dir / "data"), expected);
    // total counts only extracted bytes: 2 + 1 + 5000 + 3 + 1 = 5007, without SKIP.DAT's byte and
    // with 0 for the empty file.
    const std::uint64_t total = 2 + 1 + 5000 + 3 + 1;
    ASSERT_FALSE(calls.empty());
    // Only the last call is pinned: it must report done equal to total.
    EXPECT_EQ(calls.back(), std::make_pair(total, total));
}

TEST(IsoImage, ExtractionCopiesInPiecesOf4MiB) {
    testing::TempDir dir;
    // 4 MiB + 3 bytes makes one whole 4 MiB piece and a 3-byte piece.
    const Bytes big = pattern((4u << 20) + 3, 1);
    IsoImage image(stream_of(sample::iso_image({file("BIG;1", big), file("SMALL;1", Bytes{1})})), "t.iso");
    std::vector<std::uint64_t> written;
    image.extract_to(dir.path(), {}, [&](std::uint64_t done, std::uint64_t total) {
        // An empty skip list extracts everything, and every call sees the same total.
        EXPECT_EQ(total, big.size() + 1);
        written.push_back(done);
    });
    // Progress follows each piece: 4194304 after the first, 4194307 after the rest of BIG, 4194308
    // after SMALL.
    EXPECT_EQ(written, (std::vector<std::uint64_t>{4u << 20, big.size(), big.size() + 1}));
    EXPECT_EQ(read_whole_file(dir / "BIG"), big);
}

// Logical sector 2,000,000 of a raw image starts past 4 GiB; a sparse file keeps the test small.
TEST(IsoImage, OffsetsPast4GiB) {
    testing::TempDir dir;
    constexpr std::uint64_t kFarSector = 2'000'000;
    // 16 header bytes plus 2,000,000 sectors of 2352 bytes is 4,704,000,016, past 2^32 =
    // 4,294,967,296, so the offset needs 64 bits.
    constexpr std::uint64_t kFarOffset = 16 + kFarSector * 2352;
    Bytes bytes = sample::iso_image({file("FAR;1", Bytes{0})}, SectorForm::raw_mode1);
    const std::size_t record = 16 + 18 * 2352 + 68;  // the root's first record after "." and ".."
    ASSERT_EQ(bytes[record + 33], 'F');
    // Repoints FAR's record: the extent at byte 2 goes to the far sector and the size at byte 10
    // to 4 bytes.
    put_u32(bytes, record + 2, static_cast<std::uint32_t>(kFarSector));
    put_u32(bytes, record + 10, 4);
    sample::write_data_file(dir.path(), "far.bin", bytes);
    {
        // Opening with in and out keeps the existing bytes, and seeking past the end before
        // writing extends the file.
        std::fstream out(dir / "far.bin", std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(static_cast<std::streamoff>(kFarOffset));
        out.write("WXYZ", 4);
        // One byte in the next sector makes the file reach past the whole far sector, so the image
        // is not short there.
        out.seekp(static_cast<std::streamoff>(kFarOffset + 2352));
        out.put('\0');
        ASSERT_TRUE(out.good());
    }
    IsoImage image(dir / "far.bin");
    // Offset 1, length 3 of the 4-byte file skips the W.
    EXPECT_EQ(image.read_range(*image.find("FAR"), 1, 3), (Bytes{'X', 'Y', 'Z'}));
}

// Each tree puts a harmless FIRST.DAT ahead of one bad name; extraction must fail naming the bad
// path, with nothing created, not even the data folder.
TEST(IsoImage, ExtractionRefusesUnsafeNamesBeforeWriting) {
    struct Case {
        const char* what;
        std::vector<IsoNode> tree;
        // The path as the message prints it: ';1' dropped, a trailing dot trimmed so "..." becomes
        // "..", and NUL printed as \x00.
        std::string shown;
    } cases[] = {
        {"three dots become ..", {file("...;1", Bytes{1})}, ".."},
        {"slashes in a name", {file("a/../../x;1", Bytes{1})}, "a/../../x"},
        {"backslash", {file("..\\X;1", Bytes{1})}, "..\\X"},
        {"drive colon", {folder("C:", {file("X;1", Bytes{1})})}, "C:/X"},
        {"NUL byte", {file(std::string("A\0B;1", 5), Bytes{1})}, "A\\x00B"},
        {"folder .. cut to .", {folder("..", {file("X;1", Bytes{1})})}, "./X"},
    };
    for (Case& c : cases) {
        testing::TempDir dir;
        c.tree.insert(c.tree.begin(), file("FIRST.DAT;1", Bytes{7}));
        IsoImage image(stream_of(sample::iso_image(c.tree)), "bad.iso");
        EXPECT_EQ(testing::error_text([&] { image.extract_to(dir / "data", {}); }),
                  "unsafe file name in bad.iso: " + c.shown)
            << c.what;
        EXPECT_FALSE(fs::exists(dir / "data")) << c.what;
        // The temporary folder must still be empty, so no file was written anywhere in it,
        // FIRST.DAT included.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 0) << c.what;
    }
}

// Refused are empty names, leading, trailing or doubled slashes, "." or ".." as a component,
// backslashes and colons; dots inside a longer component and spaces are accepted.
TEST(IsoImage, SafeImagePaths) {
    for (const char* good : {"A", "STATIC/ANIM.DAT", "a b/c.d", "...x", "x.."})
        EXPECT_TRUE(is_safe_image_path(good)) << good;
    for (const char* bad : {"", "/A", "A/", "A//B", ".", "..", "A/./B", "A/../B", "A\\B", "C:X"})
        EXPECT_FALSE(is_safe_image_path(bad)) << bad;
}

// A folder where a file goes, and then a file where a folder goes, each fail naming the path in
// the way.
TEST(IsoImage, ExtractionFailuresName) {
    testing::TempDir dir;
    IsoImage image(stream_of(sample::iso_image(disc_tree())), "t.iso");
    fs::create_directories(dir / "data/README.TXT");  // a folder where a file goes
    EXPECT_EQ(testing::error_text([&] { image.extract_to(dir / "data", {}); }),
              "cannot write " + (dir / "data/README.TXT").string());

    write_text(dir / "flat/STATIC", "a file where a folder goes");
    EXPECT_EQ(testing::error_text([&] { image.extract_to(dir / "flat", {}); }),
              "cannot write " + (dir / "flat/STATIC").string());
}

// Links (and pipes) planted in the target folder are refused, never written through.
TEST(IsoImage, ExtractionFollowsNoLinks) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& data, const fs::path& outside)> plant;
        const char* refused;  // below the data folder
    } cases[] = {
        {"file linked to a file", [](auto& data, auto& outside) { fs::create_symlink(outside / "victim", data / "README.TXT"); }, "README.TXT"},
        {"dangling file link", [](auto& data, auto& outside) { fs::create_symlink(outside / "new", data / "README.TXT"); }, "README.TXT"},
        {"folder linked to a folder", [](auto& data, auto& outside) { fs::create_directory_symlink(outside, data / "STATIC"); }, "STATIC"},
        {"dangling folder link", [](auto& data, auto& outside) { fs::create_symlink(outside / "new", data / "STATIC"); }, "STATIC"},
        {"link deeper down", [](auto& data, auto& outside) {
             fs::create_directories(data / "STATIC");
             fs::create_directory_symlink(outside, data / "STATIC/DEEP");
         }, "STATIC/DEEP"},
        {"named pipe", [](auto& data, auto&) { ASSERT_EQ(::mkfifo((data / "README.TXT").c_str(), 0600), 0); }, "README.TXT"},
    };
    // The image is opened once and extracted into each case's own temporary folder.
    IsoImage image(stream_of(sample::iso_image(disc_tree())), "t.iso");
    for (const Case& c : cases) {
        testing::TempDir dir;
        write_text(dir / "outside/victim", "keep");
        fs::create_directories(dir / "data");
        // Dangling links point at names under outside that do not exist yet; following them would
        // create files there, which the final check would see.
        c.plant(dir / "data", dir / "outside");
        EXPECT_EQ(testing::error_text([&] { image.extract_to(dir / "data", {}); }),
                  "cannot write " + (dir / "data" / c.refused).string())
            << c.name;
        EXPECT_EQ(sample::files_below(dir / "outside"), (sample::FileList{{"victim", Bytes{'k', 'e', 'e', 'p'}}}))
            << c.name;
    }
}

// cue_image_name takes the first FILE line: keyword in any case after leading spaces or tabs, then
// a space, then a quoted name up to the closing quote or line end, or an unquoted name. A tab
// after FILE, FILES, or no FILE line at all gives nothing.
TEST(CueSheet, ImageNames) {
    struct Case {
        const char* text;
        std::optional<std::string> name;
    } cases[] = {
        {"FILE \"Game Disc.bin\" BINARY\n", "Game Disc.bin"},
        {"   file game.bin BINARY\r\n", "game.bin"},
        {"\tFiLe game.bin", "game.bin"},
        {"FILE \"unterminated name\r\n", "unterminated name"},
        {"REM FILE x.bin\nFILE a.bin\nFILE b.bin\n", "a.bin"},
        {"FILE\tx.bin\n", std::nullopt},
        {"FILES x.bin\nFIL\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(cue_image_name(c.text), c.name) << c.text;
}

// A path that is not a .cue comes back unchanged; a .cue in any case is read, an absolute image
// name is kept, and a relative one is placed in the sheet's folder.
TEST(CueSheet, ResolvesNextToTheSheet) {
    EXPECT_EQ(resolve_cue("discs/game.iso"), fs::path("discs/game.iso"));
    testing::TempDir dir;
    write_text(dir / "a.cue", "FILE /abs/x.bin BINARY\n");
    write_text(dir / "b.Cue", "FILE b.bin BINARY\n");
    EXPECT_EQ(resolve_cue(dir / "a.cue"), fs::path("/abs/x.bin"));
    EXPECT_EQ(resolve_cue(dir / "b.Cue"), dir / "b.bin");
}

}  // namespace
}  // namespace halvrost
