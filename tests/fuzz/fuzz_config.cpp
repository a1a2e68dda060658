// Any text parses; writing it out and reading that back gives the same settings, and a second
// write gives the same text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "gamedata/config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost;
    Config first = Config::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string text = first.to_text();
    Config second = Config::parse(text);
    if (second.to_text() != text) std::abort();
    first.lines.clear();
    second.lines.clear();
    if (!(first == second)) std::abort();
    return 0;
}
