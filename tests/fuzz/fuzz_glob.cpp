// Any bytes as a GLOB.FLX entry: read_glob gives records or "read past end of data", and a glob egg
// entering the fast area makes exactly the records' items (shapes up to 2047) inside its cell, all
// of them transient glob items that go again when the camera moves away.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "gamedata/flex_archive.h"
#include "gamedata/type_flags.h"
#include "reused_world.h"
#include "sample-data/type_flags_data.h"
#include "world/glob.h"
#include "world/world.h"

namespace {

constexpr std::uint16_t glob_egg_shape = 3;
constexpr std::int32_t egg_x = 5 * 512 + 100, egg_y = 5 * 512 + 200, egg_z = 40;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost;
    static fuzz::ReusedWorld worlds(World(parse_typeflags(sample::typeflag_file(sample::sample_shape_records()))));
    FlexWriter writer(2);
    writer.set_entry(1, ByteSpan(data, size));
    const FlexArchive archive(writer.image(), "GLOB.FLX");

    std::optional<std::vector<GlobItem>> glob;
    try {
        glob = read_glob(archive, 1);
    } catch (const std::out_of_range& e) {
        if (std::string(e.what()) != "read past end of data") std::abort();
    }
    std::size_t expected = 0;
    if (glob)
        for (const GlobItem& item : *glob) expected += item.shape <= 2047 ? 1 : 0;

    World& world = worlds.fresh();
    world.glob_archive = &archive;
    const std::uint16_t egg = world.create_item(glob_egg_shape, 0);
    world.place_held(egg_x, egg_y, egg_z);
    world.find_item(egg)->quality = 1;
    world.update_fast_area(egg_x, egg_y);

    if (world.items.size() != expected + 1) std::abort();
    for (const auto& [id, item] : world.items) {
        if (id == egg) continue;
        if ((item.x >> 9) != (egg_x >> 9) || (item.y >> 9) != (egg_y >> 9) || item.z > 250) std::abort();
        if ((item.flags & 0x82) != 0x82 || item.has(item_flag::held)) std::abort();
    }
    if (!world.check_invariants().empty()) std::abort();
    world.update_fast_area(40 * 512, 40 * 512);
    if (world.items.size() != 1 || !world.check_invariants().empty()) std::abort();
    return 0;
}
