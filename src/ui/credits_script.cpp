/*
 * Decodes one command per call and moves the position past it. Only '!' reads a fixed-size
 * argument; check_credits_script decodes every command up to the first '#' without acting on any.
 */
#include "ui/credits_script.h"

#include <algorithm>

namespace halvrost {

namespace {

CreditsCommand line_command(ByteSpan script, std::uint64_t& position, std::int32_t font) {
    const auto begin = script.begin() + static_cast<std::ptrdiff_t>(position);
    const auto end = std::find(begin, script.end(), std::uint8_t{0});
    CreditsCommand command{.kind = CreditsCommand::Kind::line, .font = font};
    command.text = std::string_view(reinterpret_cast<const char*>(script.data()) + position,
                                    static_cast<std::size_t>(end - begin));
    // Steps past the text and its NUL when there is one: for "@AB" then NUL at 0, the text is "AB"
    // and position ends at 4.
    position += command.text.size() + (end == script.end() ? 0 : 1);
    return command;
}

}  // namespace

CreditsCommand next_credits_command(ByteSpan script, std::uint64_t& position) {
    using Kind = CreditsCommand::Kind;
    const std::uint8_t byte = read_u8(script, position);
    switch (byte) {
    case '!': {
        // Both bytes are read before position moves, so a '!' cut short throws with position still
        // on it.
        const std::int16_t y = read_i16(script, position + 1);
        position += 3;
        return {.kind = Kind::position, .y = y};
    }
    case '@': ++position; return line_command(script, position, 16);
    case '$': ++position; return line_command(script, position, 17);
    case '*': ++position; return {.kind = Kind::wait};
    case '&': ++position; return {.kind = Kind::page_end};
    case '^': ++position; return {.kind = Kind::fade_in};
    case '#': ++position; return {.kind = Kind::end};
    default: ++position; return {.kind = Kind::skip};
    }
}

void check_credits_script(ByteSpan script) {
    std::uint64_t position = 0;
    while (position < script.size())
        if (next_credits_command(script, position).kind == CreditsCommand::Kind::end) return;
}

}  // namespace halvrost
