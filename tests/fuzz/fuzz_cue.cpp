// Any text gives an image name or none, never an exception; a name never spans lines or holds a
// quote, and a sheet without "file" in it names nothing.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "gamedata/ascii_case.h"
#include "gamedata/iso_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto name = halvrost::cue_image_name(text);
    if (!name) return 0;
    if (name->find_first_of("\n\"") != std::string::npos) std::abort();
    if (halvrost::to_upper(text).find("FILE ") == std::string_view::npos) std::abort();
    if (text.find(*name) == std::string_view::npos) std::abort();
    return 0;
}
