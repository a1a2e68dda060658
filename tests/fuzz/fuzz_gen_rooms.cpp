// Any bytes as map 1 of the generator kit's catalogue: room extraction at heights 0 and 96 and
// every piece's report line must neither crash nor read out of bounds. A map spread wider than
// the world is refused with MapTooWide, and one whose globs expand past a bound with
// GlobsTooLarge, before any grid is made; any other map is cut.
#include <cstdint>
#include <cstdlib>

#include "gen/game_data.h"
#include "gen/map_grids.h"
#include "gen/map_items.h"
#include "gen/room_extract.h"
#include "gen/similar_maps.h"
#include "map_refusals.h"
#include "map_spread.h"
#include "support/gen_kit.h"

namespace {

// The kit without its maps: map 1 is the fuzzed one.
halvrost::editor::gen::GameData kit_catalogue() {
    halvrost::editor::gen::GameData data = halvrost::editor::gen::testing::kit_game_data();
    data.maps.assign(2, {});
    return data;
}

void extract_and_describe(const halvrost::editor::gen::GameData& catalogue) {
    using namespace halvrost::editor::gen;
    if (halvrost::fuzz::only_wider(catalogue.maps[1], catalogue)) return;
    try {
        for (std::int32_t z : {0, 96})
            for (const RoomPiece& piece : extract_rooms(catalogue, 1, z, 256, 1100)) (void)piece.describe();
    } catch (const MapTooWide& refusal) {
        if (!halvrost::fuzz::refused_rightly(catalogue, refusal)) std::abort();
        return;
    } catch (const GlobsTooLarge& refusal) {
        if (!halvrost::fuzz::refused_rightly(catalogue, refusal)) std::abort();
        return;
    }
    // Any other map is cut.
    if (halvrost::fuzz::must_refuse(catalogue, catalogue.maps[1])) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static halvrost::editor::gen::GameData catalogue = kit_catalogue();
    catalogue.maps[1] = halvrost::editor::gen::parse_map_items(halvrost::ByteSpan(data, size));
    extract_and_describe(catalogue);
    // The map goes again with the input: libFuzzer runs an input whose allocations outnumber its
    // frees a second time and then scans the heap for leaks.
    catalogue.maps[1] = {};
    return 0;
}
