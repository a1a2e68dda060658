/*
 * Tells whether script code names a class by testing every byte position, with no decoding of
 * instructions. A call byte must stand directly before the number, and a spawn byte three bytes
 * before it. The number is two bytes, low byte first, and both bytes must lie inside the code.
 */
#include "editor/class_scan.h"

#include "usecode/uc_opcodes.h"

namespace halvrost::editor {

namespace {

constexpr auto call_opcode = static_cast<std::uint8_t>(Opcode::call);    // class number right after it
constexpr auto spawn_opcode = static_cast<std::uint8_t>(Opcode::spawn);  // two bytes, then the class number

bool number_at(ByteSpan code, std::size_t at, std::uint16_t cls) {
    // The bounds test comes first, so a number cut off by the end of the code never matches. For
    // example, bytes 0x34 0x12 read as class 0x1234.
    return at + 2 <= code.size() && (code[at] | (code[at + 1] << 8)) == cls;
}

}  // namespace

bool code_mentions_class(ByteSpan code, std::uint16_t cls) {
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] == call_opcode && number_at(code, i + 1, cls)) return true;
        if (code[i] == spawn_opcode && number_at(code, i + 3, cls)) return true;
    }
    return false;
}

}  // namespace halvrost::editor
