// The maps without a free number and the sample prefab files.
#include "sample-data/editor_links_data.h"

#include <string_view>

#include "sample-data/editor_kit_data.h"
#include "sample-data/generator_kit_data.h"
#include "sample-data/sample_data.h"

namespace halvrost::sample {

namespace {

namespace links = editor_links;

using kit_shape::teleport_egg;
// Frame of the teleport egg shape that the arrivals map writes, with the egg's arrival id in its
// quality.
constexpr std::uint8_t arrival_frame = 1;
// Arrival id 30 (0x1E), the one number the arrivals map leaves out.
constexpr std::uint8_t mission_start = 0x1E;
// Bytes left after stray.prefab's records, passed to map_entry as its trailing count.
constexpr std::size_t stray_bytes = 7;

// "HPF1", the anchor and the source map as little-endian u16, then the records.
Bytes prefab_file(std::string_view magic, const std::vector<MapItemRecord>& records, std::size_t trailing = 0) {
    Bytes bytes(magic.begin(), magic.end());
    // Header after the magic: anchor x, y, z and source map, 2 bytes each, so magic and header
    // together take 12 bytes.
    for (std::uint16_t value :
         {links::prefab_anchor_x, links::prefab_anchor_y, links::prefab_anchor_z, links::prefab_source_map})
        append_u16(bytes, value);
    append_bytes(bytes, map_entry(records, trailing));
    return bytes;
}

// Two items at z 8, 100 apart in x, sharing quality 0x12, the number that links them; door-pair,
// stray, wrong-magic and capitals all hold this pair.
std::vector<MapItemRecord> door_pair() {
    return {{.x = 2000, .y = 2000, .z = 8, .shape = editor_kit::console, .quality = 0x12},
            {.x = 2100, .y = 2000, .z = 8, .shape = editor_kit::marker, .quality = 0x12}};
}

}  // namespace

std::vector<MapItemRecord> all_links_map_records() {
    std::vector<MapItemRecord> records;
    // Quality n is the link number; x = 1000 + 16 n spaces the markers, so n = 255 lands at x
    // 5080.
    for (std::uint16_t n = 1; n <= 255; ++n)
        records.push_back(
            {.x = static_cast<std::uint16_t>(1000 + 16 * n), .y = 1000, .shape = editor_kit::marker, .quality = n});
    return records;
}

std::vector<MapItemRecord> all_arrivals_map_records() {
    std::vector<MapItemRecord> records;
    // 254 eggs: every id from 1 to 255 but 30.
    for (std::uint16_t n = 1; n <= 255; ++n)
        if (n != mission_start)
            records.push_back({.x = static_cast<std::uint16_t>(1000 + 16 * n),
                               .y = 1000,
                               .shape = teleport_egg,
                               .frame = arrival_frame,
                               .quality = n});
    return records;
}

void write_sample_prefabs(const std::filesystem::path& folder) {
    std::vector<MapItemRecord> crates;
    // Rows of 40: crate 999 sits at column 39, row 24, which is (2624, 2384).
    for (std::size_t i = 0; i < links::big_prefab_items; ++i)
        crates.push_back({.x = static_cast<std::uint16_t>(2000 + 16 * (i % 40)),
                          .y = static_cast<std::uint16_t>(2000 + 16 * (i / 40)),
                          .shape = kit_shape::crate});
    write_data_file(folder, "door-pair.prefab", prefab_file("HPF1", door_pair()));
    write_data_file(folder, "stray.prefab", prefab_file("HPF1", door_pair(), stray_bytes));
    write_data_file(folder, "big.prefab", prefab_file("HPF1", crates));
    write_data_file(folder, "wrong-magic.prefab", prefab_file("HPF0", door_pair()));
    write_data_file(folder, "header-only.prefab", prefab_file("HPF1", {}));
    write_data_file(folder, "capitals.PREFAB", prefab_file("HPF1", door_pair()));
}

}  // namespace halvrost::sample
