/*
 * Decodes TYPEFLAG.DAT. parse_typeflags cuts the bytes into whole 9-byte records, and
 * ShapeInfo::unpack splits each record into bit fields while keeping the raw bytes for raw_bit;
 * family_name maps family numbers to editor labels.
 */
#include "gamedata/type_flags.h"

#include <algorithm>

#include "gamedata/file_io.h"

namespace halvrost {

namespace {

constexpr std::size_t record_size = 9;

}  // namespace

ShapeInfo ShapeInfo::unpack(ByteSpan record) {
    ShapeInfo info;
    std::copy_n(read_span(record, 0, record_size).begin(), record_size, info.raw.begin());
    const auto& b = info.raw;
    // Byte 0 and the low nibble of byte 1 give flag bits 0-11, and byte 6 gives bits 16-23, so
    // bits 12-15 are always 0.
    info.flags = b[0] | std::uint32_t(b[1] & 0x0F) << 8 | std::uint32_t(b[6]) << 16;
    // Fields straddle bytes: with byte 1 0xA3 and bit 0 of byte 2 clear, the family is 0xA, 10, a
    // weapon; setting bit 0 of byte 2 would add 16.
    info.family = static_cast<std::uint8_t>((b[1] >> 4) | ((b[2] & 1) << 4));
    info.class_nibble = static_cast<std::uint8_t>((b[2] >> 1) & 0x0F);
    info.footprint_x = static_cast<std::uint8_t>((b[2] >> 5) | ((b[3] & 3) << 3));
    info.footprint_y = static_cast<std::uint8_t>((b[3] >> 2) & 0x1F);
    info.footprint_z = static_cast<std::uint8_t>((b[3] >> 7) | ((b[4] & 0x0F) << 1));
    info.anim_type = static_cast<std::uint8_t>(b[4] >> 4);
    info.anim_data = static_cast<std::uint8_t>(b[5] & 0x0F);
    info.anim_speed = static_cast<std::uint8_t>(b[5] >> 4);
    info.weight = b[7];
    info.last_byte = b[8];
    return info;
}

bool ShapeInfo::raw_bit(unsigned bit) const {
    // Bit 13 reads bit 5 of byte 1; bit 72 and above return false instead of indexing past the 9
    // bytes.
    if (bit >= 8 * record_size) return false;
    return (raw[bit / 8] >> (bit % 8)) & 1;
}

std::vector<ShapeInfo> parse_typeflags(ByteSpan bytes) {
    std::vector<ShapeInfo> table;
    table.reserve(bytes.size() / record_size);
    for (std::size_t offset = 0; offset + record_size <= bytes.size(); offset += record_size)
        table.push_back(ShapeInfo::unpack(bytes.subspan(offset, record_size)));
    return table;
}

std::string_view family_name(unsigned number) {
    switch (number) {
        case family::scenery: return "scenery";
        case family::scenery_with_quality: return "scenery with quality";
        case family::glob_egg: return "glob egg";
        case family::trigger_egg: return "trigger egg";
        case family::container: return "container";
        case family::monster_egg: return "monster egg";
        case family::teleport_egg: return "teleport egg";
        case family::weapon: return "weapon";
        case family::ammunition: return "ammunition";
        case family::inventory_item: return "inventory item";
        case family::usable_item: return "usable item";
        default: return "unknown family";
    }
}

}  // namespace halvrost
