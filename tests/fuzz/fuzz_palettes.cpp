// Any bytes read as a palette file, as XFORMPAL.DAT and as TRIG.DAT: each reader either fails with
// its own texts (a palette or TRIG.DAT only when too short) or gives a table whose every entry lies
// in its range.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "flex_failure.h"
#include "gamedata/palette.h"
#include "gamedata/trig.h"

namespace {

using namespace halvrost;

bool is_text(const std::runtime_error& e, std::string_view text) { return std::string_view(e.what()) == text; }

void check_palette(ByteSpan bytes) {
    try {
        const Palette palette = parse_palette(bytes, "P.PAL");
        if (bytes.size() < palette.size()) std::abort();
        // Widened 6-bit components repeat their top two bits at the bottom.
        for (const std::uint8_t component : palette)
            if ((component & 3) != (component >> 6)) std::abort();
    } catch (const std::runtime_error& e) {
        if (!is_text(e, "P.PAL: palette must hold 768 bytes") || bytes.size() >= sizeof(Palette)) std::abort();
    }
}

void check_xformpal(ByteSpan bytes) {
    try {
        const BlendData blend = parse_xformpal(bytes, "XFORMPAL.DAT");
        if (!std::all_of(blend.begin(), blend.begin() + 256,
                         [](std::uint8_t t) { return t == blend_opaque || (t >= 1 && t <= 7); }))
            std::abort();
    } catch (const std::runtime_error& e) {
        if (!is_text(e, "XFORMPAL.DAT entry 0 too short") && !is_text(e, "XFORMPAL.DAT: bad blend table number") &&
            !fuzz::is_flex_failure(e.what(), "XFORMPAL.DAT"))
            std::abort();
    }
}

void check_trig(ByteSpan bytes) {
    try {
        (void)parse_trig(bytes);
        if (bytes.size() < sizeof(TrigTable)) std::abort();
    } catch (const std::runtime_error& e) {
        if (!is_text(e, "TRIG.DAT too short") || bytes.size() >= sizeof(TrigTable)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ByteSpan bytes(data, size);
    check_palette(bytes);
    check_xformpal(bytes);
    check_trig(bytes);
    return 0;
}
