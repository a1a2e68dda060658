// The settings that eggs, markers and linked devices keep in the few bytes of their record.
#include <algorithm>

#include "gamedata/type_flags.h"
#include "gamedata/usecode_names.h"
#include "gen/map_item.h"

namespace halvrost::editor::gen {

namespace {

// The low five bits of the map byte are what a link setting replaces; the top three stay free for
// a packed shape.
constexpr std::uint8_t map_link_bits = 0x1F;
// Bits 5-7 of npc hold bits 8-10 of a marker's target shape, which is why they are shifted by 3.
constexpr std::uint8_t marker_shape_high_bits = 0xE0;
constexpr std::uint8_t nibble = 0x0F;
// Each nibble step of a trigger area is 32 world units, so a half extent runs from 0 to 480.
constexpr std::int32_t zone_step = 32;

}  // namespace

std::uint16_t MapItem::usecode_class(std::uint8_t family) const {
    // A trigger egg's class is egg_class_base plus its link byte: quality 0x0305 gives
    // egg_class_base + 5.
    if (family == family::trigger_egg) return static_cast<std::uint16_t>(egg_class_base + (quality & 0xFF));
    return shape;
}

void MapItem::mark_contents(std::int32_t depth) {
    // Trees from outside bytes nest deeply: walk them with a list instead of recursion.
    std::vector<std::pair<std::vector<MapItem>*, std::int32_t>> pending{{&contents, depth + 1}};
    while (!pending.empty()) {
        const auto [items, level] = pending.back();
        pending.pop_back();
        for (MapItem& item : *items) {
            item.flags |= map_item_flag::contained;
            item.x = level;
            if (!item.contents.empty()) pending.emplace_back(&item.contents, level + 1);
        }
    }
}

bool MapItem::shows_zone(std::uint8_t family) const {
    return family == family::trigger_egg || is_departure_egg(family);
}

bool MapItem::is_departure_egg(std::uint8_t family) const { return family == family::teleport_egg && frame == 0; }

bool MapItem::is_arrival_egg(std::uint8_t family) const { return family == family::teleport_egg && frame == 1; }

std::pair<std::int32_t, std::int32_t> MapItem::egg_zone() const {
    // npc 0x21 gives a zone of (64, 32).
    return {(npc >> 4) * zone_step, (npc & nibble) * zone_step};
}

void MapItem::apply_link_setting(const LinkSetting& setting) {
    // With argument 2 and quality 0x0507, quality becomes 0x0207, keeping the link byte.
    quality = static_cast<std::uint16_t>((setting.argument << 8) | (quality & 0xFF));
    map = static_cast<std::uint8_t>((map & ~map_link_bits) | (setting.map_bits & map_link_bits));
}

std::pair<std::uint16_t, std::uint8_t> MapItem::marker_target() const {
    // npc 0xA3 with map 0x10 gives shape 0x510 and frame 3.
    return {static_cast<std::uint16_t>(((npc & marker_shape_high_bits) << 3) | map),
            static_cast<std::uint8_t>(npc & nibble)};
}

void MapItem::set_marker_target(std::uint16_t target_shape, std::uint8_t target_frame) {
    map = static_cast<std::uint8_t>(target_shape & 0xFF);
    // Shape 0x510 with frame 3 sets map to 0x10 and npc to 0xA3, which round-trips through
    // marker_target. Frame bits above 3 are dropped, and npc bit 4 ends up 0.
    npc = static_cast<std::uint8_t>(((target_shape >> 3) & marker_shape_high_bits) | (target_frame & nibble));
}

void MapItem::set_trigger_area(std::int32_t half_x, std::int32_t half_y) {
    // Negative halves clamp to 0 and halves above 15 clamp to 15, so (20, -3) gives npc 0xF0.
    const auto clamp = [](std::int32_t v) { return std::clamp<std::int32_t>(v, 0, nibble); };
    npc = static_cast<std::uint8_t>((clamp(half_x) << 4) | clamp(half_y));
}

}  // namespace halvrost::editor::gen
