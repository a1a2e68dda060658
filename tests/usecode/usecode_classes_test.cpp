/*
 * Tests how usecode classes are read from a flex archive, using the sample archive, malformed
 * fixtures looked up by name, and archives assembled in place. The queries are class count,
 * presence, name, code start, code bytes, event count and per-function offsets. The layout the
 * cases expect is a u32 code start at byte 8 of each class, a table of 6-byte entries from byte 20
 * up to the code start or the class end, and code from the code start onward. The last two tests
 * check the sample assembler's output bytes and its refusal of bad operands and labels.
 */
#include "usecode/usecode_classes.h"

#include <gtest/gtest.h>

#include "sample-data/usecode_assembler.h"
#include "sample-data/usecode_data.h"
#include "support/error_text.h"

namespace halvrost {
namespace {

using sample::usecode_archive;

// Every archive is wrapped under the same archive name, whatever bytes it holds.
UsecodeClasses classes_of(Bytes archive) { return UsecodeClasses(FlexArchive(std::move(archive), "EUSECODE.FLX")); }

// On an unknown fixture name the failure is recorded without stopping the test, and an empty class
// set is returned, so the later expectations still run.
UsecodeClasses malformed(std::string_view name) {
    for (auto& [n, bytes] : sample::malformed_usecode_archives())
        if (n == name) return classes_of(bytes);
    ADD_FAILURE() << "no fixture " << name;
    return {};
}

TEST(UsecodeClasses, FixtureQueries) {
    const UsecodeClasses classes = classes_of(sample::sample_usecode_archive());
    EXPECT_EQ(classes.count(), 1u);
    EXPECT_TRUE(classes.has_class(0));
    EXPECT_FALSE(classes.has_class(1));
    EXPECT_EQ(classes.class_name(0), "SMOKE");
    // An absent class gets a formatted name of "class_" plus four hex digits.
    EXPECT_EQ(classes.class_name(1), "class_0001");
    EXPECT_EQ(classes.code_start(0), 0x32u);
    // Code runs from the code start at 0x32 up to 0x75.
    EXPECT_EQ(classes.code(0).size(), 0x75u - 0x32u);
    EXPECT_EQ(classes.code(0)[0], 0x04);
    EXPECT_EQ(classes.event_count(0), 5u);
    const std::pair<std::uint32_t, std::uint32_t> offsets[] = {{0, 0}, {1, 1}, {2, 0x36}, {3, 0x3D}, {4, 0x40}, {5, 0}};
    // Function 5 equals the event count of 5 and is out of range, so it reads 0, as does function
    // 0.
    for (const auto& [function, offset] : offsets) EXPECT_EQ(classes.function_offset(0, function), offset) << function;
    // A class index the archive lacks gives offset 0 and empty code, without throwing.
    EXPECT_EQ(classes.function_offset(7, 1), 0u);
    EXPECT_TRUE(classes.code(7).empty());
}

TEST(UsecodeClasses, TwoEntryArchiveIsEmpty) {
    const UsecodeClasses classes = malformed("TWOENTRY");
    EXPECT_EQ(classes.count(), 0u);
    // Even with no classes, names are formatted, with upper-case hex digits.
    EXPECT_EQ(classes.class_name(0x2A), "class_002A");
    EXPECT_EQ(classes.function_offset(0, 1), 0u);
}

TEST(UsecodeClasses, ShortClassThrowsButEmptyClassDoesNot) {
    const UsecodeClasses classes = malformed("SHORTCLS");
    // A class too short for its header makes each header read throw the same text.
    EXPECT_EQ(testing::error_text([&] { classes.code_start(0); }), "read past end of data");
    EXPECT_EQ(testing::error_text([&] { classes.function_offset(0, 0); }), "read past end of data");
    EXPECT_EQ(testing::error_text([&] { classes.code(0); }), "read past end of data");

    // A zero-length class counts as absent, and its queries return zeros instead of throwing.
    const UsecodeClasses with_empty = classes_of(usecode_archive({{"E", Bytes{}}}));
    EXPECT_FALSE(with_empty.has_class(0));
    EXPECT_EQ(with_empty.function_offset(0, 0), 0u);
    EXPECT_EQ(with_empty.event_count(0), 0u);
}

TEST(UsecodeClasses, NoCodeTableRunsToTheEnd) {
    const UsecodeClasses classes = malformed("NOCODE");
    const std::uint32_t length = static_cast<std::uint32_t>(classes.class_bytes(0).size());
    // With no code table, the code start is taken as the class length, so the code is empty and
    // the entry table reaches the end.
    EXPECT_EQ(classes.code_start(0), length);
    EXPECT_TRUE(classes.code(0).empty());
    EXPECT_EQ(classes.event_count(0), (length - 20) / 6);
    EXPECT_EQ(classes.function_offset(0, 2), 0x36u);
    // An index equal to the event count is one past the last entry and gives 0.
    EXPECT_EQ(classes.function_offset(0, (length - 20) / 6), 0u);
}

TEST(UsecodeClasses, CodeStartPastTheEnd) {
    const UsecodeClasses classes = malformed("CODEPAST");
    EXPECT_TRUE(classes.code(0).empty());
    // A code start beyond the class end bounds the table by the class length instead.
    EXPECT_EQ(classes.event_count(0), (classes.class_bytes(0).size() - 20) / 6);
}

TEST(UsecodeClasses, EntryCountTable) {
    struct Case {
        std::size_t length;
        std::uint32_t field;  // u32 at 8
        std::uint32_t entries;
    };
    // Entries are (end - 20) / 6, rounded down and never below 0, where end is the code start, or
    // the length when the field is 0 or past the end. So length 40 with field 27 gives (27 - 20) /
    // 6 = 1, and field 99 gives (40 - 20) / 6 = 3.
    const Case cases[] = {
        {20, 0, 0},   // no entry below 21 bytes
        {21, 0, 0},   // (21 - 20) / 6
        {26, 0, 1},   // one whole entry
        {40, 1, 0},   // code start below the table: negative span
        {40, 27, 1},  // table ends at the code start
        {40, 99, 3},  // code start past the end: the length counts
    };
    for (const Case& c : cases) {
        Bytes bytes(c.length, 0);
        put_u32(bytes, 8, c.field);
        EXPECT_EQ(classes_of(usecode_archive({{"C", bytes}})).event_count(0), c.entries) << c.length << " " << c.field;
    }
}

TEST(UsecodeClasses, NamesAtTheirLimits) {
    // A name using all 13 characters is returned whole.
    EXPECT_EQ(malformed("LONGNAME").class_name(0), "THIRTEENCHARS");
    const UsecodeClasses cut = malformed("CUTNAMES");
    EXPECT_EQ(cut.class_name(0), "SMOKE");
    // The second name of this fixture is cut short and read only as far as its bytes go.
    EXPECT_EQ(cut.class_name(1), "SEC");
    // A name table that ends before a class's slot gives the formatted name.
    Bytes archive = usecode_archive({{"A", Bytes{}}, {"B", Bytes{}}});
    put_u32(archive, 140, 4 + 13);
    EXPECT_EQ(classes_of(archive).class_name(1), "class_0001");
}

TEST(UsecodeAssembler, BuildsTheWorkedExampleArchive) {
    const Bytes archive = sample::sample_usecode_archive();
    ASSERT_EQ(archive.size(), 286u);
    // Spot checks of the published dump: entry table, class header, function table, code.
    const std::pair<std::size_t, std::uint8_t> bytes[] = {
        {0x00, 0x1A}, {0x51, 0x1A}, {0x54, 0x03}, {0x88, 0x98}, {0x8C, 0x11}, {0x90, 0xA9}, {0x94, 0x75},
        {0x9C, 'S'},  {0xB1, 0x33}, {0xC5, 0x01}, {0xCB, 0x36}, {0xD1, 0x3D}, {0xD7, 0x40}, {0xDB, 0x04},
        {0xF6, 0x0F}, {0xF8, 0x90}, {0xF9, 0x01}, {0x101, 0x11}, {0x11B, 0x52}, {0x11C, 0xFD}, {0x11D, 0xFF},
    };
    for (const auto& [at, value] : bytes) EXPECT_EQ(archive[at], value) << std::hex << at;
}

TEST(UsecodeAssembler, RefusesBadOperandsAndLabels) {
    sample::UsecodeAssembler a;
    // 200 is outside the signed 8-bit range -128..127 that push_s8 takes; push_word is refused
    // without an operand.
    EXPECT_NE(testing::error_text([&] { a.emit(sample::uc::push_s8, {200}); }), "");
    EXPECT_NE(testing::error_text([&] { a.emit(sample::uc::push_word); }), "");
    EXPECT_NE(testing::error_text([&] { a.emit(0x04); }), "");
    EXPECT_EQ(a.offset(), 1u);
    // Jumping to an undefined label is accepted when emitted; the error comes only when code()
    // resolves labels.
    a.emit_jump(sample::uc::jump, "nowhere");
    EXPECT_EQ(testing::error_text([&] { a.code(); }), "unknown label nowhere");
}

}  // namespace
}  // namespace halvrost
