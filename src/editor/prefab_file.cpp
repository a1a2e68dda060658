// prefab_encode and prefab_decode: the prefab file's bytes.
#include "editor/prefab_file.h"

#include <algorithm>
#include <cstring>

#include "editor/item_tree.h"
#include "gen/map_items.h"

namespace halvrost::editor {

namespace {

constexpr std::string_view prefab_magic = "HPF1";
// The header is the 4 magic bytes followed by four u16 values.
constexpr std::size_t prefab_header_size = 12;

bool allowed_in_name(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
           c == '_';
}

}  // namespace

Bytes prefab_encode(const Prefab& prefab) {
    Bytes bytes(prefab_magic.begin(), prefab_magic.end());
    // Each value keeps only its low 16 bits. For example, -1 is written as 0xFFFF and decodes as
    // 65535.
    for (std::int32_t value : {prefab.anchor_x, prefab.anchor_y, prefab.anchor_z, prefab.source_map})
        append_u16(bytes, static_cast<std::uint16_t>(value));
    append_bytes(bytes, gen::encode_map_items(prefab.items));
    return bytes;
}

std::optional<Prefab> prefab_decode(ByteSpan bytes) {
    if (bytes.size() < prefab_header_size || std::memcmp(bytes.data(), prefab_magic.data(), prefab_magic.size()) != 0)
        return std::nullopt;
    // The reader starts just after the magic.
    ByteReader reader(bytes, prefab_magic.size());
    Prefab prefab;
    prefab.anchor_x = reader.u16();
    prefab.anchor_y = reader.u16();
    prefab.anchor_z = reader.u16();
    prefab.source_map = reader.u16();
    // The items start at byte 12.
    prefab.items = gen::parse_map_items(bytes.subspan(prefab_header_size));
    if (prefab.items.empty()) return std::nullopt;
    for (MapItem& item : prefab.items) renumber_ids(item);
    return prefab;
}

std::string prefab_file_name(std::string_view typed) {
    std::string name;
    // Allowed characters keep their order. For example, "../my door!" becomes "my door", and an
    // all-rejected name becomes empty.
    std::copy_if(typed.begin(), typed.end(), std::back_inserter(name), allowed_in_name);
    return name;
}

}  // namespace halvrost::editor
