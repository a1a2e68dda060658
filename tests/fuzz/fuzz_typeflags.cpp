// Any bytes give one record per whole 9 bytes, with every field inside its range.
#include <cstdint>
#include <cstdlib>

#include "gamedata/type_flags.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost;
    const auto table = parse_typeflags(ByteSpan(data, size));
    if (table.size() != size / 9) std::abort();
    for (const ShapeInfo& info : table) {
        if ((info.flags & 0xFF00F000u) != 0 || info.family > 31 || info.footprint_x > 31 ||
            info.footprint_y > 31 || info.footprint_z > 31 || info.anim_speed > 15)
            std::abort();
        for (unsigned bit = 0; bit < 80; ++bit) (void)info.raw_bit(bit);
        (void)collision_flags(&info);
    }
    return 0;
}
