#pragma once
// Which script classes a class's code calls, found by a plain byte scan (not a decoding of the
// instructions): a byte 0x11 followed by the class number, or a byte 0x57 followed, after two
// bytes, by the class number, each number two bytes little-endian and wholly inside the code.

#include <cstdint>

#include "gamedata/bytes.h"

namespace halvrost::editor {

bool code_mentions_class(ByteSpan code, std::uint16_t cls);

}  // namespace halvrost::editor
