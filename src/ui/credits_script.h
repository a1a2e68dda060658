#pragma once
// The credits script: a byte string of one-byte commands, some with an argument after them.
//   '@' text NUL  a line in font 16        '$' text NUL  a line in font 17
//   '!' i16       the next line's y        '*'           wait 64 frames
//   '&'           end of page              '^'           fade in from black
//   '#'           end of the credits       anything else is skipped
// A text runs to its NUL byte or to the end of the script.

#include <cstdint>
#include <string_view>

#include "gamedata/bytes.h"

namespace halvrost {

struct CreditsCommand {
    enum class Kind { line, position, wait, page_end, fade_in, end, skip };
    Kind kind = Kind::skip;
    std::int32_t font = 0;      // line: 16 or 17
    std::string_view text{};    // line: without its NUL
    std::int32_t y = 0;         // position
};

// The command at `position` (which must be inside the script); moves `position` past it and its
// argument. A '!' with fewer than two bytes after it throws ReadPastEnd and leaves `position`.
CreditsCommand next_credits_command(ByteSpan script, std::uint64_t& position);

// Reads every command up to the first '#' or the end, so that a damaged script fails once here
// (with ReadPastEnd) rather than later while the credits run.
void check_credits_script(ByteSpan script);

}  // namespace halvrost
