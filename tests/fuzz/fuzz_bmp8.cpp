// Any bytes read as an 8-bit BMP: either "read past end of data", "not an 8-bit BMP", or a picture
// of 1 to 4096 by 1 to 4096 pixels holding exactly width x height of them.
#include <cstdint>
#include <cstdlib>

#include "ui/bmp8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost;
    try {
        const Bmp8Picture picture = read_bmp8(ByteSpan(data, size));
        if (picture.width < 1 || picture.width > 4096 || picture.height < 1 || picture.height > 4096) std::abort();
        if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
            std::abort();
    } catch (const ReadPastEnd&) {
    } catch (const NotBmp8&) {
    }
    return 0;
}
