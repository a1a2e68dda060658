/*
 * Checks parse_json against exact error messages with line and column, control bytes in strings,
 * and number conversion at the edges of double. It also covers escape and surrogate handling,
 * object and array structure, and the lookups member, number_or and string_or. error_of expects a
 * failure and returns its message, while nested_arrays builds input at a chosen nesting depth.
 */
#include "gamedata/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace halvrost {
namespace {

// Fails the test if text parses, then returns the message parse_json wrote into error.
std::string error_of(std::string_view text) {
    std::string error;
    EXPECT_FALSE(parse_json(text, &error).has_value()) << text;
    return error;
}

// Depth 3 gives "[[[1]]]"; depth 64 still parses and 65 does not.
std::string nested_arrays(int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

// Columns count bytes from 1 on each line: a full UTF-8 byte order mark is skipped and not
// counted, \r is an ordinary column and only \n starts a new line. Form feed and vertical tab are
// not whitespace.
TEST(Json, ErrorsWithPositions) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        const char* error;
    } cases[] = {
        {"", "line 1, column 1: a value expected"},
        {"   ", "line 1, column 4: a value expected"},
        {"\xEF\xBB\xBF", "line 1, column 1: a value expected"},
        {"\xEF\xBB\xBF[1 2]", "line 1, column 4: ',' or ']' expected"},
        {"\xEF\xBB", "line 1, column 1: a value expected"},
        {".5", "line 1, column 1: a value expected"},
        {"+1", "line 1, column 1: a value expected"},
        {"[-x]", "line 1, column 2: a value expected"},
        {"\f1", "line 1, column 1: a value expected"},
        {"[1,]", "line 1, column 4: a value expected"},
        {"[1 2]", "line 1, column 4: ',' or ']' expected"},
        {"[1", "line 1, column 3: ',' or ']' expected"},
        {"{\"a\":1,}", "line 1, column 8: a key (a string) expected"},
        {"{1:2}", "line 1, column 2: a key (a string) expected"},
        {"{\"a\" 1}", "line 1, column 6: ':' expected"},
        {"{\"a\"", "line 1, column 5: ':' expected"},
        {"{\"a\":1 \"b\":2}", "line 1, column 8: ',' or '}' expected"},
        {"truex", "line 1, column 5: text after the value"},
        {"1\v", "line 1, column 2: text after the value"},
        {"[1]\0"s, "line 1, column 4: text after the value"},
        {"[tru]", "line 1, column 2: unknown word"},
        {"nul", "line 1, column 1: unknown word"},
        {"\"a\x01b\"", "line 1, column 4: control character in a string"},
        {"\"a\nb\"", "line 2, column 1: control character in a string"},
        {"\"abc", "line 1, column 5: unterminated string"},
        {"\"a\\", "line 1, column 4: unterminated string"},
        {"\"\\x\"", "line 1, column 4: unknown escape in a string"},
        {"\"\\u12\"", "line 1, column 4: \\u needs four hexadecimal digits"},
        {"\"\\u12G4\"", "line 1, column 7: \\u needs four hexadecimal digits"},
        {"\"\\ud800\\uzzzz\"", "line 1, column 11: \\u needs four hexadecimal digits"},
        {"1.", "line 1, column 3: a digit expected after '.'"},
        {"1.e5", "line 1, column 3: a digit expected after '.'"},
        {"1e", "line 1, column 3: a digit expected in the exponent"},
        {"1e+", "line 1, column 4: a digit expected in the exponent"},
        {"[\n1, 2 3]", "line 2, column 6: ',' or ']' expected"},
        {"[\r1 2]", "line 1, column 5: ',' or ']' expected"},
        {nested_arrays(65), "line 1, column 66: nested too deep"},
    };
    // For "[1 2]" the 2 sits at column 4, and with the byte order mark in front it is still column
    // 4.
    for (const Case& c : cases) EXPECT_EQ(error_of(c.text), c.error) << c.text;
}

// Every byte below 0x20 inside a string fails just past itself, whatever it is; 0x20 is text.
TEST(Json, ControlBytesInStrings) {
    for (int byte = 0x00; byte < 0x20; ++byte) {
        const std::string text = "[\"ab" + std::string(1, static_cast<char>(byte)) + "c\"]";
        const std::string line = byte == '\n' ? "line 2, column 1" : "line 1, column 6";
        EXPECT_EQ(error_of(text), line + ": control character in a string") << "byte " << byte;
    }
    // A plain space is kept as part of the string.
    const auto space = parse_json(std::string_view("\"ab c\""));
    ASSERT_TRUE(space.has_value());
    EXPECT_EQ(space->string, "ab c");
}

// ones(3) is "111"; long runs pass the range of double before any exponent scales them back.
std::string ones(std::size_t count) { return std::string(count, '1'); }

// Values are compared with ==, so each must match to the last bit. Overflow gives infinity,
// underflow gives zero and leading zeros are accepted.
TEST(Json, Numbers) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // 400 zeros make digit runs and exponents that leave the range of double on their own.
    const std::string zeros(400, '0');
    struct Case {
        std::string text;
        double value;
    } cases[] = {
        {"1e2", 100},
        {"-2.50e-1", -0.25},
        {"1e99999", inf},
        {"-1e99999", -inf},
        {"1e-99999", 0},
        {"0012", 12},
        {"1E+2", 100},
        {"12.5e0", 12.5},
        {" \t\r\n 5 \r\n", 5},
        // Zero times an infinite power, and an overflowing run of digits scaled back down.
        {"0e99999", 0},
        {"1" + zeros + "e-400", 1},
        {"1." + zeros, 1},
        // Numbers in range whose run of digits, or whose power of ten, overflows on the way.
        {ones(400) + "e-100", std::strtod((ones(400) + "e-100").c_str(), nullptr)},
        {ones(309) + "e-309", std::strtod((ones(309) + "e-309").c_str(), nullptr)},
        {"-" + ones(309) + "e-309", -std::strtod((ones(309) + "e-309").c_str(), nullptr)},
        {"0." + zeros + "1e400", 1e-1},
    };
    for (const Case& c : cases) {
        const auto value = parse_json(c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(value->kind, JsonKind::number);
        EXPECT_EQ(value->number, c.value) << c.text;
    }
    // -0 and -0e99999 both keep the sign of zero.
    EXPECT_TRUE(std::signbit(parse_json("-0")->number));
    EXPECT_TRUE(std::signbit(parse_json("-0e99999")->number));
}

TEST(Json, Strings) {
    struct Case {
        const char* text;
        std::string value;
    } cases[] = {
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
        {R"("\ud800")", "\xED\xA0\x80"},
        {R"("\udc00\ud83d")", "\xED\xB0\x80\xED\xA0\xBD"},
        // A high surrogate before another escape keeps that escape as a character of its own.
        {R"("\ud800\u0041")", "\xED\xA0\x80" "A"},
        {R"("\ud800\ud83d\ude00")", "\xED\xA0\x80\xF0\x9F\x98\x80"},
        {R"("\ud800\n")", "\xED\xA0\x80\n"},
        {R"("\u00e9\u00C9\u20AC\u0041")", "\xC3\xA9\xC3\x89\xE2\x82\xAC" "A"},
        {R"("\"\/\\\b\f\n\r\t")", "\"/\\\b\f\n\r\t"},
        {"\"\xC3\xA9\xFF\"", "\xC3\xA9\xFF"},
    };
    for (const Case& c : cases) {
        const auto value = parse_json(std::string_view(c.text));
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(value->kind, JsonKind::string);
        EXPECT_EQ(value->string, c.value) << c.text;
    }
    EXPECT_EQ(parse_json(R"("\u0000")")->string, std::string(1, '\0'));
}

// The byte order mark is also skipped for the ByteSpan overload, and a successful parse leaves
// error as it was.
TEST(Json, Structure) {
    const std::string text = "\xEF\xBB\xBF{\"a\": [1, true, null, {\"b\": false}], \"c\": {}, \"d\": [], \"a\": \"again\"}";
    std::string error = "untouched";
    const auto value = parse_json(ByteSpan(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), &error);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(error, "untouched");
    ASSERT_EQ(value->kind, JsonKind::object);
    ASSERT_EQ(value->members.size(), 4u);
    // The repeated key "a" is kept as a fourth member rather than replacing the first.
    EXPECT_EQ(value->members[3].key, "a");
    EXPECT_EQ(value->members[3].value.string, "again");

    // member("a") finds the first "a", the array, not "again".
    const JsonValue* a = value->member("a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->kind, JsonKind::array);
    ASSERT_EQ(a->elements.size(), 4u);
    EXPECT_EQ(a->elements[0].number, 1);
    EXPECT_EQ(a->elements[1].kind, JsonKind::boolean);
    EXPECT_TRUE(a->elements[1].boolean);
    EXPECT_EQ(a->elements[2].kind, JsonKind::null);
    EXPECT_FALSE(a->elements[3].member("b")->boolean);
    EXPECT_TRUE(value->member("c")->members.empty());
    EXPECT_EQ(value->member("d")->kind, JsonKind::array);
    EXPECT_EQ(value->member("missing"), nullptr);
    // member on an array gives nullptr.
    EXPECT_EQ(a->member("a"), nullptr);

    EXPECT_TRUE(parse_json(nested_arrays(64)).has_value());
}

// number_or and string_or read only the first member with that key and give the default when its
// kind does not fit, without looking at later repeats.
TEST(Json, MemberLookupsUseTheFirstMember) {
    const auto value = parse_json(R"({"x": "text", "x": 2, "n": 5, "s": "five"})");
    ASSERT_TRUE(value.has_value());
    // The first "x" is a string, so number_or gives 7 even though a later "x" is the number 2.
    EXPECT_EQ(value->number_or("x", 7), 7);
    EXPECT_EQ(value->string_or("x", "d"), "text");
    EXPECT_EQ(value->number_or("n", 7), 5);
    EXPECT_EQ(value->number_or("s", 7), 7);
    EXPECT_EQ(value->string_or("n", "d"), "d");
    EXPECT_EQ(value->string_or("missing", "d"), "d");

    const auto array = parse_json(R"([{"n": 1}])");
    // On an array both lookups give their defaults, even though an element holds "n".
    EXPECT_EQ(array->number_or("n", 7), 7);
    EXPECT_EQ(array->string_or("n", "d"), "d");
}

}  // namespace
}  // namespace halvrost
