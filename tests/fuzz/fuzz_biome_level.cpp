// Level options as a mod folder's level records may hold them (any ten ints, little-endian, missing
// bytes 0) on a small fixed catalogue: generating never fails, every item lies within the u16
// coordinates a map stores, and a level with locks can be finished.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "gen/biome_level.h"
#include "gen/room_graph.h"
#include "support/biome_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost::editor::gen;
    static const std::vector<Biome> catalogue = testing::biome_catalogue();
    std::array<std::int32_t, 10> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::uint32_t value = 0;
        for (std::size_t b = 0; b < 4 && 4 * i + b < size; ++b) value |= std::uint32_t{data[4 * i + b]} << (8 * b);
        std::memcpy(&values[i], &value, sizeof value);
    }
    const BiomeOptions options{values[0], values[1], values[2], values[3], values[4],
                               values[5], values[6], values[7], values[8], values[9]};
    const Result level = generate_biome_level(catalogue, options);
    for (const MapItem& item : level.items)
        if (item.x < 0 || item.x > 0xFFFF || item.y < 0 || item.y > 0xFFFF || item.z < 0 || item.z > 0xFFFF)
            std::abort();
    if (!level.locks.empty() && !check_room_graph(level).empty()) std::abort();
    return 0;
}
