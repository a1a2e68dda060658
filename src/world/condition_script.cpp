/*
 * Evaluates a small stack bytecode against a subject's id, quality, family, flags, shape and
 * frame, after copying it into a zero-padded buffer of fixed length. Opcodes push subject fields,
 * 16-bit immediates or the result of testing the shape or frame against an inline set, and combine
 * the top two values with bitwise operators or signed comparisons. The result is whether the top
 * value is nonzero when '$' is met or the counted bytes run out, with an empty stack counting as
 * true; any overflow or missing operand makes it false. is_simple_condition_script recognises a
 * few fixed short forms.
 */
#include "world/condition_script.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace halvrost {

namespace {

namespace op {
inline constexpr std::uint8_t push0 = 0x00;
inline constexpr std::uint8_t push1 = 0x01;
inline constexpr std::uint8_t bit_not = 0x21;  // '!'
inline constexpr std::uint8_t id = 0x23;       // '#'
inline constexpr std::uint8_t end = 0x24;      // '$'
inline constexpr std::uint8_t immediate = 0x25;  // '%'
inline constexpr std::uint8_t bit_and = 0x26;  // '&'
inline constexpr std::uint8_t less_equal = 0x28;  // '('
inline constexpr std::uint8_t greater_equal = 0x29;  // ')'
inline constexpr std::uint8_t quality = 0x2A;  // '*'
inline constexpr std::uint8_t bit_or = 0x2B;   // '+'
inline constexpr std::uint8_t family = 0x3A;   // ':'
inline constexpr std::uint8_t less = 0x3C;     // '<'
inline constexpr std::uint8_t equal = 0x3D;    // '='
inline constexpr std::uint8_t greater = 0x3E;  // '>'
inline constexpr std::uint8_t flags = 0x3F;    // '?'
inline constexpr std::uint8_t shape = 0x40;    // '@'
inline constexpr std::uint8_t shape_set_last = 0x5F;
inline constexpr std::uint8_t frame = 0x60;    // '`'
inline constexpr std::uint8_t frame_set_last = 0x7F;
}  // namespace op

// A push beyond 32 values fails the whole condition.
constexpr std::size_t stack_depth = 32;
// The counted bytes plus the two that a value at the last byte may reach.
constexpr std::size_t padded_length = condition_script_length + 2;

using Padded = std::array<std::uint8_t, padded_length>;

// Little-endian: bytes 0x34 then 0x12 give 0x1234.
std::uint16_t word_at(const Padded& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Whether `value` is among the n values after the set opcode at `at`. Values whose two bytes lie
// beyond the padded copy are skipped, not read.
bool in_set(const Padded& bytes, std::size_t at, unsigned n, std::uint16_t value) {
    // Example: opcode 0x42 has n 2 and compares the words at at + 1 and at + 3.
    for (unsigned i = 0; i < n; ++i) {
        const std::size_t low = at + 1 + 2 * i;
        if (low + 1 >= padded_length) break;
        if (word_at(bytes, low) == value) return true;
    }
    return false;
}

class Stack {
public:
    bool push(std::uint16_t value) {
        if (size_ == stack_depth) return false;
        values_[size_++] = value;
        return true;
    }
    bool has(std::size_t n) const { return size_ >= n; }
    std::uint16_t& top() { return values_[size_ - 1]; }
    std::uint16_t pop() { return values_[--size_]; }
    // An empty stack counts as true.
    bool truthy() const { return size_ == 0 || values_[size_ - 1] != 0; }

private:
    std::array<std::uint16_t, stack_depth> values_;  // only pushed values are read
    std::size_t size_ = 0;
};

// Pops b, then a, and pushes f(a, b); false when fewer than two values are there.
template <typename F>
bool binary(Stack& stack, F f) {
    if (!stack.has(2)) return false;
    const std::uint16_t b = stack.pop();
    const std::uint16_t a = stack.pop();
    return stack.push(static_cast<std::uint16_t>(f(a, b)));
}

// Comparisons are on signed values.
std::int16_t sv(std::uint16_t value) { return static_cast<std::int16_t>(value); }

}  // namespace

bool run_condition_script(ByteSpan script, const ConditionSubject& subject) {
    // Effect subjects never satisfy a condition.
    if (subject.effect) return false;
    // Bytes past a shorter script are 0 and each pushes 0, so a shorter script without '$' ends on
    // pushed zeros.
    Padded bytes{};
    if (!script.empty()) std::memcpy(bytes.data(), script.data(), std::min(script.size(), condition_script_length));

    Stack stack;
    std::size_t pc = 0;
    // An immediate at the last counted byte reads its word from the two padding bytes.
    while (pc < condition_script_length) {
        const std::uint8_t code = bytes[pc];
        std::size_t advance = 1;
        bool ok = true;
        switch (code) {
        // '$' stops at once with the top value, ignoring the rest.
        case op::end: return stack.truthy();
        case op::push0: ok = stack.push(0); break;
        case op::push1: ok = stack.push(1); break;
        case op::id: ok = stack.push(subject.id); break;
        case op::quality: ok = stack.push(subject.quality); break;
        case op::family: ok = stack.push(subject.family); break;
        case op::flags: ok = stack.push(subject.flags); break;
        case op::shape: ok = stack.push(subject.shape); break;
        case op::frame: ok = stack.push(subject.frame); break;
        case op::immediate:
            ok = stack.push(word_at(bytes, pc + 1));
            advance = 3;
            break;
        case op::bit_not:
            ok = stack.has(1);
            // A bitwise complement, not a logical one: 0 becomes 0xFFFF and 1 becomes 0xFFFE, both
            // true.
            if (ok) stack.top() = static_cast<std::uint16_t>(~stack.top());
            break;
        case op::bit_and: ok = binary(stack, [](auto a, auto b) { return a & b; }); break;
        case op::bit_or: ok = binary(stack, [](auto a, auto b) { return a | b; }); break;
        // Comparisons push 1 or 0.
        case op::equal: ok = binary(stack, [](auto a, auto b) { return a == b; }); break;
        // Signed: 0xFFFF is -1, so it is less than 1.
        case op::less: ok = binary(stack, [](auto a, auto b) { return sv(a) < sv(b); }); break;
        case op::greater: ok = binary(stack, [](auto a, auto b) { return sv(a) > sv(b); }); break;
        case op::less_equal: ok = binary(stack, [](auto a, auto b) { return sv(a) <= sv(b); }); break;
        case op::greater_equal: ok = binary(stack, [](auto a, auto b) { return sv(a) >= sv(b); }); break;
        default:
            // Bytes 0x41 to 0x5F carry a set of 1 to 31 shape words after them, while 0x40 alone
            // pushes the shape; e.g. 0x42 followed by four bytes pushes 1 when the shape equals
            // either word and moves 5 bytes on.
            if (code > op::shape && code <= op::shape_set_last) {
                const unsigned n = code - op::shape;
                ok = stack.push(in_set(bytes, pc, n, subject.shape));
                advance = 1 + 2 * n;
            } else if (code > op::frame && code <= op::frame_set_last) {
                const unsigned n = code - op::frame;
                ok = stack.push(in_set(bytes, pc, n, subject.frame));
                advance = 1 + 2 * n;
            }
            break;  // any other byte has no effect
        }
        // A failed push or a missing operand makes the whole condition false.
        if (!ok) return false;
        pc += advance;
    }
    // Running off the counted bytes ends as '$' would.
    return stack.truthy();
}

// Accepts '$' alone, a shape set followed directly by '$', and the six-byte compare of a shape or
// family query with an immediate word in either order, ending '=' '$'; e.g. '@' '%' low high '='
// '$'.
bool is_simple_condition_script(ByteSpan script) {
    if (script.empty()) return false;
    const std::uint8_t first = script[0];
    if (first == op::end) return true;
    if (first > op::shape && first <= op::shape_set_last) {
        const std::size_t after = 1 + 2 * static_cast<std::size_t>(first - op::shape);
        // after is the byte just past the set's words, 3 for 0x41; it must exist and be '$'.
        return after < script.size() && script[after] == op::end;
    }
    if (script.size() != 6 || script[4] != op::equal || script[5] != op::end) return false;
    const auto is_query = [](std::uint8_t b) { return b == op::shape || b == op::family; };
    return (is_query(script[0]) && script[1] == op::immediate) ||
           (script[0] == op::immediate && is_query(script[3]));
}

}  // namespace halvrost
