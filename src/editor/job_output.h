#pragma once
// printf-style lines for the jobs without a window, whose output texts are fixed to the byte.

#include <string>

namespace halvrost::editor {

// The text that printf would print for the format and arguments.
[[gnu::format(printf, 1, 2)]] std::string printed(const char* format, ...);

}  // namespace halvrost::editor
