/*
 * Tests parse_translation, which turns "English=translation" lines into entries, collects one
 * "line N: ..." string per rejected line, takes an "@name=" line as the label, and converts UTF-8
 * text to a single-byte code page. It also covers unescape_translation_text and
 * read_translation_file, which reads a file from disk and passes its text to the parser. The error
 * list pointer is optional.
 */
#include "gamedata/translation_file.h"

#include <gtest/gtest.h>

#include "gamedata/file_io.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

using Errors = std::vector<std::string>;
using Entries = std::map<std::string, std::string>;

// Entries may come back in any order, so copying them into a std::map makes the comparison
// independent of order.
Entries sorted(const Translation& t) { return Entries(t.entries.begin(), t.entries.end()); }

TEST(TranslationFile, LinesAndTheirErrors) {
    // The cases show these rules: spaces and tabs around both sides are trimmed; blank lines and
    // lines starting with '#' are skipped; an empty key is an error, but an empty translation is
    // skipped silently and leaves any earlier value in place; a later duplicate key wins; line
    // numbers count blank lines and start at 1.
    struct Case {
        const char* file;
        Entries entries;
        Errors errors;
    } cases[] = {
        {"LOAD=CHARGER", {{"LOAD", "CHARGER"}}, {}},
        {" \t LOAD \t= \tCHARGER  ", {{"LOAD", "CHARGER"}}, {}},
        {"a=b=c", {{"a", "b=c"}}, {}},  // the first "=" splits
        {"\n \t\n# note\n   # note=x\nA=B", {{"A", "B"}}, {}},
        {"one\n=\n = two\nempty=\nempty2=  \t", {}, {"line 1: no '='", "line 2: no English text", "line 3: no English text"}},
        {"A=1\nA=2", {{"A", "2"}}, {}},
        {"A=1\nA=", {{"A", "1"}}, {}},  // an empty translation does not remove the earlier one
        {"%d of %d=%d", {}, {"line 1: the translation of \"%d of %d\" does not keep its % conversions"}},
        {"%d of %d=%2d sur %d", {{"%d of %d", "%2d sur %d"}}, {}},
        {"%s: %d=%d: %s", {}, {"line 1: the translation of \"%s: %d\" does not keep its % conversions"}},
        {"100%%=100 %% s\xC3\xBBr", {{"100%%", "100 %% s\x96r"}}, {}},
        {"x\n\n\xC3\xA9t\xC3\xA9 %d=%s", {}, {"line 1: no '='", "line 3: the translation of \"\xC3\xA9t\xC3\xA9 %d\" does not keep its % conversions"}},
        {"a\\nb=c\\\\d\\te", {{"a\nb", "c\\d\\te"}}, {}},
    };
    for (const Case& c : cases) {
        Errors errors;
        const Translation t = parse_translation(c.file, &errors);
        EXPECT_EQ(sorted(t), c.entries) << c.file;
        EXPECT_EQ(errors, c.errors) << c.file;
        // Ordinary lines never set the label.
        EXPECT_EQ(t.label, "") << c.file;
    }
}

TEST(TranslationFile, ByteOrderMarkAndLineEndsDoNotMatter) {
    // The two texts differ only by a leading UTF-8 byte order mark and by CRLF line ends,
    // including a final lone CR; both must give the same label, the same entries and the same
    // line-4 error.
    const std::string plain = "@name=FRAN\xC3\x87" "AIS\n# comment\nSAVE=SAUVER\nBAD\nQUIT=QUITTER";
    const std::string windows = "\xEF\xBB\xBF@name=FRAN\xC3\x87" "AIS\r\n# comment\r\nSAVE=SAUVER\r\nBAD\r\nQUIT=QUITTER\r";
    Errors plain_errors, windows_errors;
    const Translation a = parse_translation(plain, &plain_errors);
    const Translation b = parse_translation(windows, &windows_errors);
    EXPECT_EQ(a.label, "FRAN\x80" "AIS");
    EXPECT_EQ(b.label, a.label);
    EXPECT_EQ(sorted(a), (Entries{{"SAVE", "SAUVER"}, {"QUIT", "QUITTER"}}));
    EXPECT_EQ(sorted(b), sorted(a));
    EXPECT_EQ(plain_errors, Errors{"line 4: no '='"});
    EXPECT_EQ(windows_errors, plain_errors);

    // A file holding only the byte order mark gives no entries.
    EXPECT_TRUE(parse_translation("\xEF\xBB\xBF").entries.empty());
    // Only a leading mark is skipped; elsewhere it is text (and not in the code page).
    EXPECT_EQ(sorted(parse_translation("A=B\n\xEF\xBB\xBF" "C=D")), (Entries{{"A", "B"}, {"?C", "D"}}));
}

TEST(TranslationFile, LabelIsTakenEvenWhenEmpty) {
    EXPECT_EQ(parse_translation("@name=DEUTSCH").label, "DEUTSCH");
    // The last "@name=" line wins, even when its value is empty.
    EXPECT_EQ(parse_translation("@name=DEUTSCH\n@name=").label, "");
    EXPECT_TRUE(parse_translation("@name=X").entries.empty());
}

TEST(TranslationFile, Unescape) {
    EXPECT_EQ(unescape_translation_text("a\\nb"), "a\nb");
    EXPECT_EQ(unescape_translation_text("a\\\\nb"), "a\\nb");
    // A backslash before anything other than n or a backslash, and a trailing lone backslash, are
    // left unchanged.
    EXPECT_EQ(unescape_translation_text("\\t\\"), "\\t\\");
}

TEST(TranslationFile, ReadingFiles) {
    testing::TempDir dir;
    const std::string text = "OK=D'ACCORD\nnope";
    write_file_replacing(dir / "port.txt", ByteSpan(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    Errors errors;
    EXPECT_EQ(sorted(read_translation_file(dir / "port.txt", &errors)), (Entries{{"OK", "D'ACCORD"}}));
    EXPECT_EQ(errors, Errors{"line 2: no '='"});
    // Leaving out the error list does not make bad lines throw; they are still skipped.
    EXPECT_NO_THROW(read_translation_file(dir / "port.txt"));

    EXPECT_EQ(testing::error_text([&] { read_translation_file(dir / "missing.txt"); }),
              "cannot read " + (dir / "missing.txt").string());
    // Reading a directory as a file fails with the same "cannot read" message.
    EXPECT_EQ(testing::error_text([&] { read_translation_file(dir.path()); }), "cannot read " + dir.path().string());
}

}  // namespace
}  // namespace halvrost
