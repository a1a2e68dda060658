// Any bytes read as a BMP's colour table: "read past end of data" exactly when the table does not
// fit, else 256 colours widened from 6 bits (their top two bits repeated at the bottom).
#include <cstdint>
#include <cstdlib>

#include "ui/bmp8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost;
    try {
        const Palette palette = read_bmp_palette(ByteSpan(data, size));
        if (size < 54 + 1024) std::abort();
        for (const std::uint8_t component : palette)
            if ((component & 3) != (component >> 6)) std::abort();
    } catch (const ReadPastEnd&) {
        if (size >= 54 + 1024) std::abort();
    }
    return 0;
}
