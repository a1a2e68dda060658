// Edition recognition on arbitrary executable bytes: a version of digits and dots only, and one
// of the known language codes or none.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "gamedata/game_data_version.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost;
    const GameDataVersion found = recognise_executable(std::string_view(reinterpret_cast<const char*>(data), size));
    if (found.version.find_first_not_of("0123456789.") != std::string::npos) std::abort();
    if (found.version.size() > size) std::abort();
    const std::string& language = found.language;
    if (!language.empty() && language != "FR" && language != "US" && language != "DE") std::abort();
    return 0;
}
