#include "gamedata/json.h"

#include <array>
#include <cmath>
#include <iterator>

#include "gamedata/number_text.h"

namespace halvrost {

namespace {

bool is_digit(int c) { return c >= '0' && c <= '9'; }

int hex_digit(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Any byte of a string but its closing quotation mark, a backslash or a control character.
bool is_plain_string_byte(char c) { return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20; }

// Powers of ten that doubles hold exactly, as std::pow gives them.
constexpr auto exact_powers_of_ten = [] {
    std::array<double, 23> powers{};
    double p = 1;
    for (double& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

bool is_high_surrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// A lone surrogate is written as the three bytes of its own value.
void append_utf8(std::string& out, std::uint32_t code) {
    const auto byte = [&out](std::uint32_t b) { out += static_cast<char>(b); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | code >> 6);
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | code >> 12);
        byte(0x80 | (code >> 6 & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | code >> 18);
        byte(0x80 | (code >> 12 & 0x3F));
        byte(0x80 | (code >> 6 & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

class JsonParser {
public:
    explicit JsonParser(std::string_view text) : text_(text) {
        if (text_.size() > 2 && text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);
    }

    std::optional<JsonValue> parse_document() {
        skip_space();
        JsonValue value;
        if (!parse_value(value, 0)) return std::nullopt;
        skip_space();
        if (pos_ < text_.size()) {
            fail("text after the value");
            return std::nullopt;
        }
        return value;
    }

    // "line L, column C: message" for where parsing stopped.
    std::string error_text() const {
        std::size_t line = 1;
        std::size_t column = 1;
        for (std::size_t i = 0; i < pos_; ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + error_;
    }

private:
    // Records the first error only; always false, so that callers can return it.
    bool fail(const char* message) {
        if (error_ == nullptr) error_ = message;
        return false;
    }

    // The byte at the position, 0 at the end of the text.
    int peek() const { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : 0; }

    // Moves past c when it is the next byte.
    bool take(char c) {
        if (peek() != c) return false;
        ++pos_;
        return true;
    }

    void skip_space() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    bool parse_value(JsonValue& out, int depth) {
        if (depth > json_max_depth) return fail("nested too deep");
        switch (peek()) {
            case '"':
                out.kind = JsonKind::string;
                return parse_string(out.string);
            case '[':
                return parse_array(out, depth);
            case '{':
                return parse_object(out, depth);
            case 't':
                return parse_word("true", out, JsonKind::boolean, true);
            case 'f':
                return parse_word("false", out, JsonKind::boolean, false);
            case 'n':
                return parse_word("null", out, JsonKind::null, false);
            default:
                out.kind = JsonKind::number;
                return parse_number(out.number);
        }
    }

    // Letters after the word are left for the caller, which then finds unexpected text.
    bool parse_word(std::string_view word, JsonValue& out, JsonKind kind, bool boolean) {
        if (!text_.substr(pos_).starts_with(word)) return fail("unknown word");
        pos_ += word.size();
        out.kind = kind;
        out.boolean = boolean;
        return true;
    }

    bool parse_array(JsonValue& out, int depth) {
        out.kind = JsonKind::array;
        ++pos_;
        skip_space();
        if (take(']')) return true;
        const std::size_t mark = element_scratch_.size();
        for (;;) {
            skip_space();
            JsonValue element;
            if (!parse_value(element, depth + 1)) return false;
            element_scratch_.push_back(std::move(element));
            skip_space();
            if (take(']')) {
                take_scratch(element_scratch_, mark, out.elements);
                return true;
            }
            if (!take(',')) return fail("',' or ']' expected");
        }
    }

    bool parse_object(JsonValue& out, int depth) {
        out.kind = JsonKind::object;
        ++pos_;
        skip_space();
        if (take('}')) return true;
        const std::size_t mark = member_scratch_.size();
        for (;;) {
            skip_space();
            if (peek() != '"') return fail("a key (a string) expected");
            JsonMember member;
            if (!parse_string(member.key)) return false;
            skip_space();
            if (!take(':')) return fail("':' expected");
            skip_space();
            if (!parse_value(member.value, depth + 1)) return false;
            member_scratch_.push_back(std::move(member));
            skip_space();
            if (take('}')) {
                take_scratch(member_scratch_, mark, out.members);
                return true;
            }
            if (!take(',')) return fail("',' or '}' expected");
        }
    }

    // From the opening quotation mark; each byte is passed before it is examined, so errors
    // point just past the offending byte.
    bool parse_string(std::string& out) {
        ++pos_;
        while (pos_ < text_.size()) {
            // Bytes that need no look are taken as one run.
            const std::size_t run = pos_;
            while (pos_ < text_.size() && is_plain_string_byte(text_[pos_])) ++pos_;
            out.append(text_, run, pos_ - run);
            if (pos_ == text_.size()) break;
            const char c = text_[pos_++];
            if (c == '"') return true;
            if (c != '\\') return fail("control character in a string");
            if (pos_ == text_.size()) break;
            switch (const char escape = text_[pos_++]) {
                case '"':
                case '/':
                case '\\':
                    out += escape;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u':
                    if (!parse_unicode_escape(out)) return false;
                    break;
                default:
                    return fail("unknown escape in a string");
            }
        }
        return fail("unterminated string");
    }

    // After "\u". A high surrogate takes a following "\u" low surrogate with it; any other escape
    // after it is left to be read as a character of its own rather than dropped.
    bool parse_unicode_escape(std::string& out) {
        std::uint32_t code = 0;
        if (!read_code_unit(code)) return false;
        if (is_high_surrogate(code) && text_.substr(pos_).starts_with("\\u")) {
            const auto low = code_unit_at(pos_ + 2);
            if (low && is_low_surrogate(*low)) {
                code = 0x10000 + (code - 0xD800) * 1024 + (*low - 0xDC00);
                pos_ += 6;
            }
        }
        append_utf8(out, code);
        return true;
    }

    // "\u" then four digits: fewer than four bytes left fails where the digits start, any other
    // byte just past it.
    bool read_code_unit(std::uint32_t& unit) {
        if (text_.size() - pos_ < 4) return fail("\\u needs four hexadecimal digits");
        const std::size_t digits = hex_run(pos_, unit);
        if (digits < 4) {
            pos_ += digits + 1;
            return fail("\\u needs four hexadecimal digits");
        }
        pos_ += 4;
        return true;
    }

    // The four hexadecimal digits at `at` as a code unit, without moving; none when they are not.
    std::optional<std::uint32_t> code_unit_at(std::size_t at) const {
        std::uint32_t unit = 0;
        return hex_run(at, unit) == 4 ? std::optional(unit) : std::nullopt;
    }

    // How many of the (up to four) bytes at `at` are hexadecimal digits in a row, and their value.
    std::size_t hex_run(std::size_t at, std::uint32_t& unit) const {
        unit = 0;
        std::size_t count = 0;
        for (; count < 4 && at + count < text_.size(); ++count) {
            const int digit = hex_digit(static_cast<unsigned char>(text_[at + count]));
            if (digit < 0) break;
            unit = unit * 16 + static_cast<std::uint32_t>(digit);
        }
        return count;
    }

    // Digits accumulate as written (value * 10 + digit, then a power of ten); "-0" is negative zero.
    bool parse_number(double& out) {
        const std::size_t start = pos_;
        const bool negative = peek() == '-';
        if (negative) ++pos_;
        const std::size_t digits_start = pos_;
        if (!is_digit(peek())) {
            pos_ = start;
            return fail("a value expected");
        }
        double value = 0;
        std::int64_t power = 0;
        while (is_digit(peek())) value = value * 10 + (text_[pos_++] - '0');
        if (peek() == '.') {
            ++pos_;
            if (!is_digit(peek())) return fail("a digit expected after '.'");
            for (; is_digit(peek()); --power) value = value * 10 + (text_[pos_++] - '0');
        }
        if (peek() == 'e' || peek() == 'E') {
            ++pos_;
            bool negative_exponent = false;
            if (peek() == '+' || peek() == '-') negative_exponent = text_[pos_++] == '-';
            if (!is_digit(peek())) return fail("a digit expected in the exponent");
            std::int64_t exponent = 0;
            for (; is_digit(peek()); ++pos_)
                if (exponent < 10000) exponent = exponent * 10 + (text_[pos_] - '0');
            power += negative_exponent ? -exponent : exponent;
        }
        const std::int64_t magnitude = power < 0 ? -power : power;
        const double scale = magnitude < std::ssize(exact_powers_of_ten) ? exact_powers_of_ten[static_cast<std::size_t>(magnitude)]
                                                                          : std::pow(10.0, static_cast<double>(magnitude));
        // Where the run of digits or the power of ten overflows on the way ("0e400", 400 ones and
        // "e-100", 309 ones and "e-309"), the method says nothing sound about the number: such
        // texts take the correctly rounded reading.
        const double result = std::isfinite(value) && std::isfinite(scale)
                                  ? (power < 0 ? value / scale : value * scale)
                                  : leading_double(text_.substr(digits_start, pos_ - digits_start));
        out = negative ? -result : result;
        return true;
    }

    // Moves the entries of a finished array or object off the scratch stack into a vector of
    // their exact size, so that parsing allocates each once instead of growing it.
    template <typename T>
    static void take_scratch(std::vector<T>& scratch, std::size_t mark, std::vector<T>& out) {
        const auto first = scratch.begin() + static_cast<std::ptrdiff_t>(mark);
        out.assign(std::make_move_iterator(first), std::make_move_iterator(scratch.end()));
        scratch.erase(first, scratch.end());
    }

    // Elements and members of the arrays and objects being parsed, innermost last.
    std::vector<JsonValue> element_scratch_;
    std::vector<JsonMember> member_scratch_;
    std::string_view text_;
    std::size_t pos_ = 0;
    const char* error_ = nullptr;
};

}  // namespace

const JsonValue* JsonValue::member(std::string_view key) const {
    if (kind != JsonKind::object) return nullptr;
    for (const auto& [name, value] : members)
        if (name == key) return &value;
    return nullptr;
}

double JsonValue::number_or(std::string_view key, double fallback) const {
    const JsonValue* value = member(key);
    return value != nullptr && value->kind == JsonKind::number ? value->number : fallback;
}

std::string JsonValue::string_or(std::string_view key, std::string_view fallback) const {
    const JsonValue* value = member(key);
    return value != nullptr && value->kind == JsonKind::string ? value->string : std::string(fallback);
}

std::optional<JsonValue> parse_json(std::string_view text, std::string* error) {
    JsonParser parser(text);
    std::optional<JsonValue> value = parser.parse_document();
    if (!value && error != nullptr) *error = parser.error_text();
    return value;
}

std::optional<JsonValue> parse_json(ByteSpan text, std::string* error) {
    return parse_json(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), error);
}

}  // namespace halvrost
