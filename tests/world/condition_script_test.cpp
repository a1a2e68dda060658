/*
 * Checks run_condition_script, which evaluates a byte script against a ConditionSubject and
 * returns a bool, and is_simple_condition_script, which accepts only certain short script forms.
 * Most scripts are checked against one fixed subject through a parameterised table, where each
 * Case carries its own name, bytes, expected result and, if it needs one, a different subject.
 * Several cases pin down the edge rules: bytes past the end of the script read as zero, at most 32
 * bytes run, an empty stack gives true, and an effect subject never matches. Two-byte values in
 * the scripts are stored low byte first.
 */
#include "world/condition_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvrost {
namespace {

// Shape 1040 is 0x0410, so the immediate bytes 0x10, 0x04 equal it; id 300 is 0x012C, written
// 0x2C, 0x01; flags 0x2008 share bit 0x2000 but not 0x4000 with the masks used below.
const ConditionSubject subject{.id = 300, .shape = 1040, .frame = 3, .quality = 0xFFFE, .flags = 0x2008, .family = 11};

// Every case goes through this helper; leaving out the subject uses the shared one above.
bool run(const Bytes& script, const ConditionSubject& s = subject) { return run_condition_script(script, s); }

// The name becomes the gtest name of the case, and the subject defaults to the shared one unless a
// case needs a different shape.
struct Case {
    std::string name;
    Bytes script;
    bool expected;
    ConditionSubject who = subject;
};

class ConditionScriptCases : public ::testing::TestWithParam<Case> {};

// A single test body serves every row: it runs the row's script on the row's subject and compares
// the result with the row's expected value.
TEST_P(ConditionScriptCases, Result) { EXPECT_EQ(run(GetParam().script, GetParam().who), GetParam().expected); }

// Thirty-two pushes of 0x01, which the ThirtyTwoPushes case expects to give true.
const Bytes pushes_32(32, 0x01);

// The last argument names each instance after Case::name, so a failing row shows up under its own
// label.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ConditionScriptCases,
    ::testing::Values(
        Case{"ShapeEquals", {'@', '%', 0x10, 0x04, '=', '$'}, true},
        Case{"ShapeEqualsOther", {'@', '%', 0x11, 0x04, '=', '$'}, false},
        Case{"WithoutEndZeroFillIsFalse", {'@', '%', 0x10, 0x04, '='}, false},
        Case{"NotOfOneIsTrue", {0x01, '!', '$'}, true},
        Case{"NotOfZeroIsTrue", {0x00, '!', '$'}, true},
        Case{"NotIsBitwise", {0x01, '!', '%', 0xFE, 0xFF, '=', '$'}, true},
        Case{"NotOnEmptyStack", {'!', '$'}, false},
        Case{"EmptyStackIsTrue", {'$'}, true},
        Case{"EmptyScriptPushesZeros", {}, false},
        Case{"UnknownBytesHaveNoEffect", {0x02, 0x30, 0xFF, '$'}, true},
        Case{"BinaryWithOneValue", {0x01, '=', '$'}, false},
        Case{"BinaryOnEmptyStack", {'&', '$'}, false},
        Case{"ThirtyTwoPushes", pushes_32, true},
        // 31 pushes, then `%` pushes the 32nd from the bytes past the end (read as 0).
        Case{"ImmediateAtLastByteReadsZero", [] { Bytes b(31, 0x01); b.push_back('%'); return b; }(), false},
        // 32 pushes fill the stack; bytes past the 32nd never run.
        Case{"OnlyFirst32BytesCount", [] { Bytes b(32, 0x01); b.push_back(0x00); b.push_back('$'); return b; }(),
             true},
        // Signed: quality 0xFFFE is -2.
        Case{"SignedLess", {'*', '%', 0x00, 0x00, '<', '$'}, true},
        Case{"SignedGreaterEqual", {'*', '%', 0xFE, 0xFF, ')', '$'}, true},
        Case{"SignedLessEqual", {'%', 0x01, 0x00, '*', '(', '$'}, false},
        Case{"Greater", {'`', 0x00, '>', '$'}, true},
        Case{"FlagsAnd", {'?', '%', 0x00, 0x20, '&', '$'}, true},
        Case{"FlagsAndMissing", {'?', '%', 0x00, 0x40, '&', '$'}, false},
        Case{"OrOfZeros", {0x00, 0x00, '+', '$'}, false},
        Case{"IdEquals", {'#', '%', 0x2C, 0x01, '=', '$'}, true},
        Case{"FamilyEquals", {':', '%', 11, 0, '=', '$'}, true},
        Case{"ShapeSetHit", {0x42, 0x01, 0x00, 0x10, 0x04, '$'}, true},
        Case{"ShapeSetMiss", {0x42, 0x01, 0x00, 0x02, 0x00, '$'}, false},
        Case{"FrameSetHit", {0x63, 1, 0, 2, 0, 3, 0, '$'}, true},
        Case{"FrameSetMiss", {0x61, 4, 0, '$'}, false},
        Case{"SetAndFamilyCombined", {0x41, 0x10, 0x04, ':', '%', 11, 0, '=', '&', '$'}, true},
        // The 17th value of a set at byte 0 would take bytes 33 and 34: it is not compared,
        // though the zero fill would match shape 0.
        Case{"SetValueBeyondByte34NotCompared",
             [] {
                 // Opcode 0x51 starts a seventeen-value set; resize adds sixteen values of 0x0101
                 // that cannot match shape 0, which makes 33 bytes in all.
                 Bytes b{0x51};
                 b.resize(1 + 2 * 16, 0x01);
                 return b;
             }(),
             false, ConditionSubject{.shape = 0}},
        // A set at byte 30: its value takes byte 31 and the first byte after the script.
        Case{"SetValueReachingIntoPaddingCompared",
             [] {
                 // Thirty bytes of 0x02, then 0x61 at byte 30; its value is 0x03 with a zero high
                 // byte from the padding, so 3 matches the subject's frame 3.
                 Bytes b(30, 0x02);
                 b.insert(b.end(), {0x61, 0x03});
                 return b;
             }(),
             true}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace halvrost

namespace halvrost {
namespace {

// The same `$` script that is true for the plain subject is false once effect is set.
TEST(ConditionScript, EffectItemNeverMatches) {
    ConditionSubject effect = subject;
    effect.effect = true;
    EXPECT_FALSE(run({'$'}, effect));
    EXPECT_TRUE(run({'$'}));
}

// A `$`-first script and a shape set ended by `$` count as simple, even with one trailing byte
// after the `$`. The six-byte compare forms accept only `=` on shape or family, in either order. A
// seventh byte, a `<`, a `*` field, an empty script or a push before `$` are all rejected.
TEST(ConditionScript, SimpleForms) {
    const std::vector<std::pair<Bytes, bool>> cases = {
        {{'$', 0x01, 0x00}, true},
        {{0x42, 1, 0, 2, 0, '$'}, true},
        {{0x42, 1, 0, 2, 0, '$', 0x01}, true},
        {{0x42, 1, 0, 2, 0}, false},          // the `$` lies past the script
        {{0x42, 1, 0, 2, 0, 0x01, '$'}, false},
        {{'@', '%', 0x10, 0x04, '=', '$'}, true},
        {{':', '%', 11, 0, '=', '$'}, true},
        {{'%', 0x10, 0x04, '@', '=', '$'}, true},
        {{'%', 11, 0, ':', '=', '$'}, true},
        {{'@', '%', 0x10, 0x04, '=', '$', '$'}, false},  // seven bytes
        {{'*', '%', 0x10, 0x04, '=', '$'}, false},
        {{'@', '%', 0x10, 0x04, '<', '$'}, false},
        {{}, false},
        {{0x01, '$'}, false},
    };
    // The script bytes are printed with each failure so a row can be told apart without a name.
    for (const auto& [script, simple] : cases)
        EXPECT_EQ(is_simple_condition_script(script), simple) << ::testing::PrintToString(script);
}

}  // namespace
}  // namespace halvrost
