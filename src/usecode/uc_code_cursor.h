#pragma once
// Reads an instruction's operands from a class's code slice. The position runs ahead of the
// process's ip, which is committed only when the instruction completes.

#include <cstdint>

#include "gamedata/bytes.h"
#include "usecode/uc_error.h"

namespace halvrost {

[[noreturn]] inline void throw_ip_past_end() { throw ScriptError("ip past end of class"); }

// The readers run for nearly every instruction, so they are forced inline.
struct CodeCursor {
    ByteSpan code;
    std::uint32_t ip = 0;

    [[gnu::always_inline]] std::uint8_t u8() {
        if (ip >= code.size()) throw_ip_past_end();
        return code[ip++];
    }
    [[gnu::always_inline]] std::int8_t s8() { return static_cast<std::int8_t>(u8()); }
    [[gnu::always_inline]] std::uint16_t u16() {
        if (code.size() < 2 || ip > code.size() - 2) throw_ip_past_end();
        const auto value = static_cast<std::uint16_t>(code[ip] | (code[ip + 1] << 8));
        ip += 2;
        return value;
    }
    [[gnu::always_inline]] std::int16_t s16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32() {
        const std::uint32_t low = u16();
        return low | (std::uint32_t{u16()} << 16);
    }
    void skip(std::uint32_t n) {
        if (n > code.size() || ip > code.size() - n) throw_ip_past_end();
        ip += n;
    }
};

}  // namespace halvrost
