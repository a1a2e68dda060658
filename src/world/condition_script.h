#pragma once
// The condition scripts of item searches: small byte programs that the game's scripts build to
// test one item at a time, run by a stack machine over 16-bit values. Their bytes come from
// outside, so the machine never reads past its own padded copy of them.

#include <cstdint>

#include "gamedata/bytes.h"

namespace halvrost {

// What a script can ask of an item.
struct ConditionSubject {
    std::uint16_t id = 0;
    std::uint16_t shape = 0;
    std::uint16_t frame = 0;
    std::uint16_t quality = 0;
    std::uint16_t flags = 0;
    std::uint16_t family = 0;
    bool effect = false;  // effect items never satisfy a script
};

// Only this many bytes of a script count; the two bytes after them read as zero.
inline constexpr std::size_t condition_script_length = 32;

// True when the stack is empty or its top is not 0 once the script ends (at `$` or when the
// counter reaches the end); false after a stack fault.
bool run_condition_script(ByteSpan script, const ConditionSubject& subject);

// Whether the script is one of the plain forms for which a touching search also offers the item
// itself: `$` first; a shape set directly followed by `$`; or, as exactly six bytes, `@` or `:`
// then `%` value `=` `$`, or `%` value then `@` or `:` `=` `$`.
bool is_simple_condition_script(ByteSpan script);

}  // namespace halvrost
