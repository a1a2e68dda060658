/*
 * Draws the five status-bar boxes for the NPC under control. The constructor sizes each box from
 * its background frame. On each draw a Values snapshot is read from the World, then each shown box
 * gets its blended background followed by its content. The weapon, ammunition, selected-item and
 * energy boxes need the avatar to be the controlled NPC; the hit-point box is shown whenever the
 * bar is on. avatar_slot_item turns a slot number stored in the avatar's NPC record into an item
 * id.
 */
#include "render/status_bar.h"

#include "gamedata/type_flags.h"
#include "gamedata/weapon_tables.h"
#include "render/hud_drawing.h"
#include "world/inventory/pickup_shapes.h"
#include "world/world.h"

namespace halvrost {
namespace {

// The avatar's number, used both as the NPC whose records and slots are read and as the
// controlled-NPC value that shows the avatar's boxes.
constexpr std::uint32_t avatar = item_id::player;
// Only slot numbers 1 to 29 name an item; 0 and anything above 29 give no item.
constexpr std::uint32_t first_slot = 1;
constexpr std::uint32_t last_slot = 29;

constexpr std::uint16_t credits_icon_frame = 13;  // of the weapon-icon shape

constexpr std::uint8_t hit_point_colour = 65;
constexpr std::uint8_t energy_colour = 245;
constexpr std::int32_t quantity_font = 15;
constexpr std::int32_t selected_quality_font = 12;

// Per box: its background frame of shape 1 and its left edge; every box's top is row 450.
constexpr std::array<std::uint16_t, StatusBar::box_count> background_frames{0, 1, 0, 2, 3};
constexpr std::array<std::int32_t, StatusBar::box_count> box_left{15, 142, 269, 396, 523};
constexpr std::int32_t box_top = 450;

// Icon frames of items of the item-icon shape whose own frame is not 0 (the switched-on look).
std::uint16_t item_icon_for(const Item& item) {
    const std::uint16_t frame = item_icon_frame(item.shape);
    // An item at its own frame 0 keeps its base icon.
    if (item.frame == 0) return frame;
    // Only base icons 3, 5 and 7 have a switched-on icon (18, 17 and 19); any other base icon is
    // used unchanged.
    switch (frame) {
    case 3: return 18;
    case 5: return 17;
    case 7: return 19;
    default: return frame;
    }
}

void draw_bar(Surface8& surface, const StatusBar::Box& box, std::int32_t bar, std::uint8_t colour) {
    // A bar of -1 draws nothing. Any bar from 0 up is filled from x0 + 34 to x0 + 34 + bar, on
    // rows y0 + 7 to y0 + 20.
    if (bar >= 0) surface.fill_rect(box.x0 + 34, box.y0 + 7, box.x0 + 34 + bar, box.y0 + 20, colour);
}

// Reads the low 16 bits of quality as signed, so a stored 65535 is shown as -1.
std::int32_t signed_quality(const Item& item) { return static_cast<std::int16_t>(item.quality); }

}  // namespace

std::uint16_t avatar_slot_item(const World& world, std::size_t offset) {
    const std::uint16_t slot = world.npc_u16(avatar, offset);
    if (slot < first_slot || slot > last_slot) return 0;
    return world.npc_slot_item(avatar, slot);
}

StatusBar::StatusBar(ShapeCache& screen_shapes, const FontSet& fonts, const BlendData& blend,
                     const dtable::NpcTypes& npc_types)
    : shapes_(&screen_shapes), fonts_(&fonts), blend_(&blend), npc_types_(&npc_types) {
    for (std::size_t i = 0; i < box_count; ++i) {
        const ShapeFrame* background = screen_frame(*shapes_, hud_shape::box_backgrounds, background_frames[i]);
        // An absent background frame gives a 1 x 1 box, so layout and centring still have a
        // rectangle to use.
        const std::int32_t w = background ? background->width : 1;
        const std::int32_t h = background ? background->height : 1;
        // Inclusive corners: a 120 x 28 background at left 15 gives {15, 450, 134, 477}.
        boxes_[i] = {box_left[i], box_top, box_left[i] - 1 + w, box_top - 1 + h};
    }
}

StatusBar::Values StatusBar::read_values(const World& world) const {
    Values v;
    v.weapon = avatar_slot_item(world, npc_field::active_slot);
    if (const Item* weapon = world.find_item(v.weapon)) {
        // A weapon shape with no ammunition shape gives 0, and the slot scan below is skipped.
        v.ammunition_shape = weapon_ammo_shape(weapon->shape);
        // Scans from slot 0 and stops at the first carried item of the ammunition shape; its id is
        // then the one whose count is shown.
        for (std::uint32_t slot = 0; v.ammunition_shape != 0 && slot < inventory_slot_count; ++slot) {
            const std::uint16_t id = world.npc_slot_item(avatar, slot);
            const Item* carried = world.find_item(id);
            if (carried && carried->shape == v.ammunition_shape) {
                v.ammunition_item = id;
                break;
            }
        }
    }
    v.selected_item = avatar_slot_item(world, npc_field::item_slot);

    // The bars follow whichever NPC is controlled. A missing record leaves both bars at -1, so
    // neither bar is drawn.
    const std::uint32_t n = world.controlled_npc;
    if (world.npc_record(n).empty()) return v;
    // Zero hit points leave the bar at -1, so nothing is filled, not even a zero-length bar.
    if (const std::uint16_t hp = world.npc_u16(n, npc_field::hit_points); hp != 0) {
        // The NPC's body is the item whose id equals the NPC number; its shape selects the NPC
        // type that supplies the maximum.
        const Item* body = world.find_item(static_cast<std::uint16_t>(n));
        const int type = npc_types_->find_by_shape(body ? body->shape : 0);
        const std::int32_t max = type < 0 ? 0 : npc_types_->max_hit_points(static_cast<std::uint32_t>(type));
        // 50 hit points of a 100 maximum give 50 * 66 / 100 = 33 pixels. An unknown type or a zero
        // maximum gives 0.
        v.hit_point_bar = max != 0 ? hp * full_bar / max : 0;
    }
    if (const std::uint16_t energy = world.npc_u16(n, npc_field::energy); energy != 0)
        v.energy_bar = energy * full_bar / full_energy;
    return v;
}

void StatusBar::draw(Surface8& surface, const World& world) {
    if (!world.status_bar_shown) return;
    const bool avatar_controlled = world.controlled_npc == avatar;
    const Values v = read_values(world);
    // Box order is weapon, ammunition, selected item, hit points, energy. Ammunition also needs
    // the weapon to use an ammunition shape. Hit points show even when another NPC is controlled.
    const std::array<bool, box_count> shown{
        avatar_controlled && v.weapon != 0,
        avatar_controlled && v.weapon != 0 && v.ammunition_shape != 0,
        avatar_controlled,
        true,
        avatar_controlled,
    };
    for (std::size_t i = 0; i < box_count; ++i) {
        if (!shown[i]) continue;
        const Box& box = boxes_[i];
        // Backgrounds are drawn with the blend table; icons drawn by draw_centred are not.
        draw_frame(surface, screen_frame(*shapes_, hud_shape::box_backgrounds, background_frames[i]), box.x0, box.y0,
                   blend_);
        switch (i) {
        case 0: draw_weapon(surface, world, box, v); break;
        case 1: draw_ammunition(surface, world, box, v); break;
        case 2: draw_selected_item(surface, world, box, v); break;
        case 3: draw_bar(surface, box, v.hit_point_bar, hit_point_colour); break;
        // The default branch is box 4, the energy bar.
        default: draw_bar(surface, box, v.energy_bar, energy_colour); break;
        }
    }
}

void StatusBar::draw_weapon(Surface8& surface, const World& world, const Box& box, const Values& v) {
    // If the weapon id names no item, the box shows its background only.
    if (const Item* weapon = world.find_item(v.weapon))
        draw_centred(surface, box, hud_shape::weapon_icons, weapon_icon_frame(weapon->shape));
}

void StatusBar::draw_ammunition(Surface8& surface, const World& world, const Box& box, const Values& v) {
    const Item* weapon = world.find_item(v.weapon);
    if (!weapon) return;
    // The weapon's own quality is drawn at x0 + 30 and the carried ammunition's at x0 + 75. When
    // no ammunition item was found, the second number is 0.
    draw_number(surface, *fonts_, quantity_font, box.x0 + 30, box.y0 + 11, signed_quality(*weapon));
    const Item* ammunition = v.ammunition_item != 0 ? world.find_item(v.ammunition_item) : nullptr;
    draw_number(surface, *fonts_, quantity_font, box.x0 + 75, box.y0 + 11, ammunition ? signed_quality(*ammunition) : 0);
}

void StatusBar::draw_selected_item(Surface8& surface, const World& world, const Box& box, const Values& v) {
    const Item* item = v.selected_item != 0 ? world.find_item(v.selected_item) : nullptr;
    if (!item) return;
    // Credits take frame 13 of the weapon icons, items of the inventory-item family take grenade
    // icons, and any other item takes an item icon.
    if (item->shape == pickup_shape::credits)
        draw_centred(surface, box, hud_shape::weapon_icons, credits_icon_frame);
    else if (world.shape_family(item->shape) == family::inventory_item)
        draw_centred(surface, box, hud_shape::grenade_icons, grenade_icon_frame(item->shape));
    else
        draw_centred(surface, box, hud_shape::item_icons, item_icon_for(*item));
    // The quality is shown only when it is 2 or more, so an item with 0 or 1 shows an icon alone.
    if (signed_quality(*item) >= 2)
        draw_number(surface, *fonts_, selected_quality_font, box.x0 + 75, box.y0 + 18, signed_quality(*item));
}

void StatusBar::draw_centred(Surface8& surface, const Box& box, std::uint16_t shape, std::uint16_t frame) {
    // The frame's hot spot goes on the box's midpoint: a box 120 pixels wide puts x at x0 + 60.
    draw_frame(surface, screen_frame(*shapes_, shape, frame), box.x0 + ((box.x1 - box.x0 + 1) >> 1),
               box.y0 + ((box.y1 - box.y0 + 1) >> 1));
}

}  // namespace halvrost
