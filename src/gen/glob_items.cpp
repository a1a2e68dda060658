/*
 * Reads and writes glob entries and places glob items in the world. Parsing stops at the stored
 * count or at the first record that no longer fits whole. Encoding writes the count's low 16 bits,
 * then each record in the same field order as parsing.
 */
#include "gen/glob_items.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::int32_t chunk_mask = ~std::int32_t{511};  // clears the low 9 bits: the 512-unit chunk
// Masking wraps z into 0 to 255.
constexpr std::int32_t z_mask = 0xFF;

}  // namespace

std::vector<GlobItem> parse_glob_items(ByteSpan bytes) {
    std::vector<GlobItem> items;
    // An entry of 0 or 1 bytes has no room for the count and gives no items.
    if (bytes.size() < glob_header_size) return items;
    ByteReader reader(bytes);
    const std::uint16_t count = reader.u16();
    // Only whole records are read: a count of 3 with 14 bytes left yields 2 items.
    for (std::size_t i = 0; i < count && reader.remaining() >= glob_record_size; ++i) {
        GlobItem& item = items.emplace_back();
        item.x = reader.u8();
        item.y = reader.u8();
        item.z = reader.u8();
        item.shape = reader.u16();
        item.frame = reader.u8();
    }
    return items;
}

Bytes encode_glob_items(const std::vector<GlobItem>& items) {
    Bytes bytes;
    bytes.reserve(glob_header_size + glob_record_size * items.size());
    // Counts above 65535 keep only their low 16 bits.
    append_u16(bytes, static_cast<std::uint16_t>(items.size()));
    for (const GlobItem& item : items) {
        append_u8(bytes, item.x);
        append_u8(bytes, item.y);
        append_u8(bytes, item.z);
        append_u16(bytes, item.shape);
        append_u8(bytes, item.frame);
    }
    return bytes;
}

Point3 glob_item_position(const MapItem& egg, const GlobItem& item) {
    // For example, egg x 1000 gives chunk 512, and item x 10 gives 20, so the result is 512 | 20 |
    // 1 = 533. Item offsets of up to 255 give at most 511, which stays inside the chunk. For z,
    // egg z 250 plus item z 10 gives 260 & 0xFF = 4.
    return {(egg.x & chunk_mask) | (item.x * 2) | 1, (egg.y & chunk_mask) | (item.y * 2) | 1,
            (egg.z + item.z) & z_mask};
}

}  // namespace halvrost::editor::gen
