#pragma once
// The status bar: five boxes along the bottom of the 640 x 480 layer (weapon, ammunition,
// selected item, hit points, energy) for the NPC under the player's control. It reads the World
// every frame and keeps no game state of its own.

#include <array>
#include <cstddef>
#include <cstdint>

#include "gamedata/font.h"
#include "gamedata/npc_types.h"
#include "gamedata/palette.h"
#include "gamedata/surface8.h"
#include "world/forward.h"

namespace halvrost {

class ShapeCache;

// Screen shapes of the heads-up display.
namespace hud_shape {
inline constexpr std::uint16_t box_backgrounds = 1;  // frames 0-3
inline constexpr std::uint16_t notice_tile = 2;
inline constexpr std::uint16_t weapon_icons = 3;
inline constexpr std::uint16_t grenade_icons = 4;
inline constexpr std::uint16_t item_icons = 5;
}  // namespace hud_shape

// The item id in one of the avatar's selection slots: the slot number (u16) at byte `offset` of
// NPC 1's record names inventory entry 1-29; 0 for any other number or a missing record.
std::uint16_t avatar_slot_item(const World& world, std::size_t offset);

class StatusBar {
public:
    static constexpr std::size_t box_count = 5;
    static constexpr std::int32_t full_bar = 66;
    static constexpr std::uint16_t full_energy = 10000;

    struct Box {
        std::int32_t x0, y0, x1, y1;  // inclusive corners
    };

    // What one frame shows.
    struct Values {
        std::uint16_t weapon = 0;
        std::uint16_t ammunition_shape = 0;
        std::uint16_t ammunition_item = 0;
        std::uint16_t selected_item = 0;
        std::int32_t hit_point_bar = -1;  // length in pixels, -1 for no bar
        std::int32_t energy_bar = -1;
        bool operator==(const Values&) const = default;
    };

    // Everything is borrowed and must outlive the bar. Lays out the boxes from the sizes of the
    // background frames (1 x 1 where one is absent).
    StatusBar(ShapeCache& screen_shapes, const FontSet& fonts, const BlendData& blend, const dtable::NpcTypes& npc_types);

    Values read_values(const World& world) const;

    // Draws the shown boxes onto the 640 x 480 layer; nothing while the World's status-bar flag
    // is off.
    void draw(Surface8& surface, const World& world);

    const std::array<Box, box_count>& boxes() const { return boxes_; }

private:
    void draw_weapon(Surface8& surface, const World& world, const Box& box, const Values& v);
    void draw_ammunition(Surface8& surface, const World& world, const Box& box, const Values& v);
    void draw_selected_item(Surface8& surface, const World& world, const Box& box, const Values& v);
    // The frame with its hot spot on the box's centre, without the blend table.
    void draw_centred(Surface8& surface, const Box& box, std::uint16_t shape, std::uint16_t frame);

    ShapeCache* shapes_;
    const FontSet* fonts_;
    const BlendData* blend_;
    const dtable::NpcTypes* npc_types_;
    std::array<Box, box_count> boxes_{};
};

}  // namespace halvrost
