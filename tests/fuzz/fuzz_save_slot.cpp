// Any bytes as a saved game: the description is at most 32 bytes without a NUL, or the archive's
// own error (naming the "saved game"), which the saved-game list turns into an empty slot.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "flex_failure.h"
#include "ui/save_slots.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost;
    try {
        const std::string description = slot_description(Bytes(data, data + size));
        if (description.size() > 32 || description.find('\0') != std::string::npos) std::abort();
    } catch (const std::runtime_error& e) {
        if (!fuzz::is_flex_failure(e.what(), "saved game")) std::abort();
    }
    return 0;
}
