#include "update/font_capitals.h"

#include <gtest/gtest.h>

namespace halvrost {
namespace {

TEST(ToFontCapitals, Conversions) {
    struct Case {
        std::string input;
        std::string output;
    } cases[] = {
        {"Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e", "CREME BRULEE"},
        {"Stra\xC3\x9F" "e", "STRASSE"},
        {"x\r\ny", "X\nY"},
        {"a\tb", "A B"},
        {"0-9 !?#~{}", "0-9 !?#~{}"},
        {"\xC3", "?"},                        // cut off at the end
        {"\xC3" "A", "?A"},                   // wrong following byte: only the lead is consumed
        {"\xE2\x80", "??"},                   // cut-off 3-byte sequence, then a lone continuation
        {"\x80\xBF", "??"},                   // lone continuation bytes
        {"\xC3\x86\xC3\xA6", "AEAE"},
        {"\xC5\x92\xC5\x93", "OEOE"},
        {"\xC3\x87\xC3\xB1\xC3\x98\xC3\xBF\xC5\xB8", "CNOYY"},
        {"\xC2\xA0\xE2\x80\xAF", "  "},
        {"\xC2\xAB\xC2\xBB\xE2\x80\x9C\xE2\x80\x9D", "\"\"\"\""},
        {"\xE2\x80\x93\xE2\x80\x94\xE2\x80\x98\xE2\x80\x99", "--''"},
        {"\xE2\x80\xA6", "..."},
        {"\xC3\x90\xC3\x97\xC3\x9E\xC3\xB0\xC3\xB7\xC3\xBE", "??????"},
        {"\xC1\x81", "?"},                    // 'A' written in two bytes
        {"\xF0\x9F\x98\x80!", "?!"},          // a 4-byte character outside the table
        {"\xF8\x80\x80\x80", "?"},            // 0xF8 counts as a 4-byte lead
        {"\xFF\x80\x80", "???"},              // cut-off 4-byte lead, then two lone bytes
        {"\xC3\xA9\xC3", "E?"},
        {std::string("a\0b", 3), std::string("A\0B", 3)},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(to_font_capitals(c.input), c.output) << c.input;
}

TEST(ToFontCapitals, EveryTableEntry) {
    struct Range {
        char32_t first;
        char32_t last;
        const char* text;
    } ranges[] = {
        {0xC0, 0xC5, "A"}, {0xE0, 0xE5, "A"}, {0xC8, 0xCB, "E"}, {0xE8, 0xEB, "E"}, {0xCC, 0xCF, "I"},
        {0xEC, 0xEF, "I"}, {0xD2, 0xD6, "O"}, {0xF2, 0xF6, "O"}, {0xD9, 0xDC, "U"}, {0xF9, 0xFC, "U"},
        {0xDD, 0xDD, "Y"}, {0xFD, 0xFD, "Y"}, {0xD1, 0xD1, "N"}, {0xE7, 0xE7, "C"},
    };
    for (const Range& range : ranges) {
        for (char32_t c = range.first; c <= range.last; ++c) {
            const std::string utf8 = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
            EXPECT_EQ(to_font_capitals(utf8), range.text) << static_cast<unsigned>(c);
        }
    }
}

}  // namespace
}  // namespace halvrost
