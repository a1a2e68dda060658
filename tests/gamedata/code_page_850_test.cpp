#include "gamedata/code_page_850.h"

#include <gtest/gtest.h>

namespace halvrost {
namespace {

TEST(CodePage850, Utf8ToCodePage) {
    struct Case {
        std::string utf8;
        std::string cp850;
    } cases[] = {
        {"plain ASCII\n", "plain ASCII\n"},
        {"caf\xC3\xA9", "caf\x82"},                        // e acute at the very end
        {"\xC3\x87\xC3\xBC", "\x80\x81"},                  // the first two bytes of the table
        {"\xC2\xA0", "\xFF"},                              // no-break space, the last byte
        {"\xE2\x94\x80", "\xC4"},                          // a box-drawing line
        {"\xE2\x82\xAC", "?"},                             // the euro sign has no byte
        {"\xF0\x9F\x98\x80!", "?!"},                       // four bytes, outside the code page
        {"\xE9t\xE9", "?t?"},                              // Latin-1 bytes: ASCII in between survives
        {"\x80x", "?x"},                                   // a stray continuation byte
        {"\xF8\x88\x80\x80\x80", "?????"},                 // five-byte leads do not exist
        {"\xC3", "?"},                                     // cut off at the end
        {"a\xE2\x94", "a??"},                              // cut off: one byte at a time
        {"\xC3(", "?("},                                   // bad continuation: the next byte is read again
        {"\xE2\x28\xA1", "?(?"},
        {"\xC1\x81", "\x41"},                              // an overlong form gives its byte
        {"\xE0\x80\xAF", "/"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},  // zero bytes are ordinary characters
    };
    for (const Case& c : cases) EXPECT_EQ(utf8_to_cp850(c.utf8), c.cp850) << c.utf8;
}

TEST(CodePage850, CodePageToUtf8) {
    EXPECT_EQ(cp850_to_utf8("ok\x82"), "ok\xC3\xA9");
    EXPECT_EQ(cp850_to_utf8("\xC4"), "\xE2\x94\x80");
    EXPECT_EQ(cp850_to_utf8("\x9F"), "\xC6\x92");
}

TEST(CodePage850, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(utf8_to_cp850(cp850_to_utf8(all)), all);
}

}  // namespace
}  // namespace halvrost
