/*
 * Holds the weapon rules as static arrays and answers lookups by linear search. Each table keeps a
 * none record at index 0 that a failed search returns, so callers can index without checks. Weapon
 * records lead to clips through ammo_index and to overlay shapes through overlay_records and
 * overlay_class_shapes. Only the weapons array is writable, and apply_difficulty_to_weapons
 * changes it for every later lookup.
 */
#include "gamedata/weapon_tables.h"

#include <algorithm>
#include <array>

#include "gamedata/languages.h"

namespace halvrost {

namespace {

// Shape 0 and a burst of 1 fill records 14 to 20, so a nonzero shape never finds them. Fields in
// every weapon record run shape, fire sound, fire delay, ammo index, burst, energy, small weapon,
// icon frame, reload sound, shot kind. Record 2 is shape 815, firing two shots per pull from clip
// 1 with shot kind 11. Record 1 starts with ammo index 0 until apply_difficulty_to_weapons runs.
constexpr WeaponInfo spare_weapon{0, 0, 0, 0, 1, 0, 0, 0, 0, 0};

// Writable: apply_difficulty_to_weapons changes record 1's ammunition index.
std::array<WeaponInfo, weapon_count> weapons{{
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {814, 44, 12, 0, 1, 0, 1, 2, 43, 11},
    {815, 44, 9, 1, 2, 0, 1, 1, 43, 11},
    {816, 8, 20, 0, 1, 25, 1, 7, 0, 5},
    {908, 67, 20, 0, 1, 135, 0, 3, 0, 15},
    {818, 85, 25, 2, 1, 0, 0, 0, 25, 2},
    {819, 44, 10, 3, 2, 0, 0, 6, 43, 1},
    {820, 44, 6, 3, 3, 0, 0, 5, 43, 1},
    {910, 44, 10, 4, 1, 0, 0, 12, 43, 10},
    {904, 100, 60, 5, 1, 0, 0, 8, 43, 3},
    {906, 2, 12, 0, 1, 35, 0, 9, 0, 5},
    {909, 71, 6, 0, 1, 45, 0, 10, 0, 6},
    {907, 85, 10, 2, 1, 0, 0, 4, 43, 13},
    {902, 137, 35, 0, 1, 210, 0, 11, 0, 14},
    spare_weapon, spare_weapon, spare_weapon, spare_weapon, spare_weapon, spare_weapon, spare_weapon,
}};

constexpr const char* invalid_name = "INVALID";

// There are only 14 names, so weapon_name gives "INVALID" for the spare indices 14 to 20.
constexpr std::array<const char*, 14> weapon_names{
    invalid_name, "BA-40", "BA-41", "PA-21", "EM-4",  "SG-A1", "RP-22",
    "RP-32",      "AR-7",  "GL-303", "PA-31", "PL-1", "AC-88", "UV-9",
};

// Clip 1 holds 20 rounds and has icon frame 8; weapon_ammo reaches these records through a
// weapon's ammo_index.
constexpr std::array<AmmoInfo, 6> ammo{{
    {0, 0, 0, invalid_name},
    {829, 20, 8, "BA-41 CLIP"},
    {830, 12, 10, "SG-A1 CLIP"},
    {831, 60, 9, "RP-22 CLIP"},
    {832, 8, 11, "AR-7 CLIP"},
    {833, 10, 12, "GL-303 CLIP"},
}};

// Each record's kind equals its index, and find_shot_kind still finds it by search. Kind 14 does
// 250 damage with blast radius 4, so it explodes.
constexpr std::array<ShotKind, 16> shot_kinds{{
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 18, 25, 0, 1, 130, 7, 0, 12, 1000, 0},
    {2, 10, 17, 0, 8, 80, 7, 0, 12, 1000, 0},
    {3, 200, 200, 10, 1, 0, 0, 1, 3, 1000, 1},
    {4, 150, 150, 10, 1, 0, 0, 0, 1, 1000, 1},
    {5, 25, 45, 0, 1, 400, 6, 0, 4, 1000, 1},
    {6, 15, 35, 0, 1, 375, 6, 1, 4, 1000, 1},
    {7, 5, 5, 0, 1, 0, 0, 0, 1, 1000, 1},
    {8, 5, 5, 0, 1, 0, 0, 0, 1, 1000, 0},
    {9, 10, 15, 0, 1, 300, 6, 1, 1, 100, 1},
    {10, 45, 80, 10, 3, 0, 0, 0, 3, 100, 1},
    {11, 14, 20, 0, 1, 80, 7, 0, 12, 1000, 0},
    {12, 5, 5, 0, 1, 0, 0, 0, 1, 1000, 0},
    {13, 10, 17, 0, 5, 80, 7, 0, 12, 1000, 0},
    {14, 250, 250, 4, 1, 2500, 4, 1, 3, 1000, 1},
    {15, 35, 55, 4, 1, 750, 4, 0, 3, 1000, 1},
}};

constexpr std::array<IconItem, 12> special_items{{
    {0, 0, invalid_name},
    {849, 0, "MEDICAL KIT"},
    {1236, 1, "DATA LINK"},
    {1325, 2, "INHIBITOR"},
    {1326, 3, "IONIC GENERATOR"},
    {1410, 25, "ENERGY CUBE"},
    {1327, 5, "PLASMA GENERATOR"},
    {1375, 24, "DET PAC"},
    {1328, 7, "GRAVITON GENERATOR"},
    {930, 22, "CHEMICAL BATTERY"},
    {931, 21, "FUSION BATTERY"},
    {932, 23, "FISSION BATTERY"},
}};

constexpr std::array<IconItem, 9> explosives{{
    {0, 0, invalid_name},
    {835, 0, "GRENADE"},
    {846, 1, "CONCUSSION GRENADE"},
    {847, 2, "NERVE GAS GRENADE"},
    {848, 3, "EMP GRENADE"},
    {1376, 4, "SPIDER BOMB"},
    {922, 5, "LAND MINE"},
    {923, 7, "BLAST PAC"},
    {924, 6, "FUSION PAC"},
}};

struct OverlayRecord {
    std::uint16_t weapon_shape;
    std::uint32_t overlay_class;
};

// There is one class for each weapon shape of records 1 to 13; only shape 818 has class 4.
constexpr std::array<OverlayRecord, 13> overlay_records{{
    {814, 0}, {815, 0}, {816, 1}, {908, 2}, {818, 4}, {819, 2}, {820, 2},
    {910, 3}, {904, 3}, {906, 2}, {909, 3}, {907, 3}, {902, 3},
}};

// Indexed by overlay class: 818 has class 4 and so gets overlay shape 827.
constexpr std::array<std::uint16_t, overlay_class_count> overlay_class_shapes{417, 877, 879, 878, 827};

// The index of the first entry whose shape matches, or 0 (the "none" entry).
template <typename Table, typename Shape>
std::uint32_t index_by_shape(const Table& table, Shape shape_of, std::uint16_t shape) {
    const auto found = std::find_if(table.begin(), table.end(), [&](const auto& e) { return shape_of(e) == shape; });
    return found == table.end() ? 0 : static_cast<std::uint32_t>(found - table.begin());
}

std::uint32_t icon_item_index(std::span<const IconItem> table, std::uint16_t shape) {
    return index_by_shape(table, [](const IconItem& e) { return e.shape; }, shape);
}

std::uint32_t ammo_index_by_shape(std::uint16_t shape) {
    return index_by_shape(ammo, [](const AmmoInfo& a) { return a.clip_shape; }, shape);
}

const AmmoInfo* weapon_ammo(std::uint16_t shape) {
    // For index 0 this returns the empty clip record, so shape 815 reaches clip 829 with 20
    // rounds, while a weapon without clips reports shape 0 and size 0.
    const std::uint16_t index = find_weapon(shape).ammo_index;
    return index < ammo.size() ? &ammo[index] : nullptr;
}

}  // namespace

std::span<const AmmoInfo> ammo_table() { return ammo; }
std::span<const ShotKind> shot_kind_table() { return shot_kinds; }
std::span<const IconItem> special_item_table() { return special_items; }
std::span<const IconItem> explosive_table() { return explosives; }

const WeaponInfo& weapon_info(std::uint32_t n) { return n < weapons.size() ? weapons[n] : weapons[0]; }

const WeaponInfo& find_weapon(std::uint16_t shape) { return weapons[weapon_index(shape)]; }

std::uint32_t weapon_index(std::uint16_t shape) {
    // Shape 0 returns at once; the search would also give 0, since record 0 has shape 0 and comes
    // first.
    if (shape == 0) return 0;
    return index_by_shape(weapons, [](const WeaponInfo& w) { return w.shape; }, shape);
}

const char* weapon_name(std::uint16_t shape) {
    const std::uint32_t index = weapon_index(shape);
    return index < weapon_names.size() ? weapon_names[index] : invalid_name;
}

std::uint16_t weapon_icon_frame(std::uint16_t shape) { return find_weapon(shape).icon_frame; }

std::uint16_t weapon_ammo_shape(std::uint16_t shape) {
    const AmmoInfo* clip = weapon_ammo(shape);
    return clip ? clip->clip_shape : 0;
}

std::uint16_t weapon_clip_size(std::uint16_t shape) {
    const AmmoInfo* clip = weapon_ammo(shape);
    return clip ? clip->rounds : 0;
}

// Writes the shared array: after a call with difficulty 2, weapon_clip_size(814) is 20; after
// difficulty 1 it is 0.
void apply_difficulty_to_weapons(int difficulty) { weapons[1].ammo_index = difficulty == 1 ? 0 : 1; }

std::uint16_t ammo_icon_frame(std::uint16_t shape) { return ammo[ammo_index_by_shape(shape)].icon_frame; }
// An unknown shape falls to entry 0, so translate receives "INVALID".
const char* ammo_name(std::uint16_t shape) { return translate(ammo[ammo_index_by_shape(shape)].name); }

// Shape 0 matches the none entry 0 itself; shape 924 gives 8 and icon frame 6.
std::uint32_t grenade_index(std::uint16_t shape) { return icon_item_index(explosives, shape); }
std::uint16_t grenade_icon_frame(std::uint16_t shape) { return explosives[grenade_index(shape)].icon_frame; }
const char* grenade_name(std::uint16_t shape) { return translate(explosives[grenade_index(shape)].name); }

std::uint32_t item_index(std::uint16_t shape) { return icon_item_index(special_items, shape); }
std::uint16_t item_icon_frame(std::uint16_t shape) { return special_items[item_index(shape)].icon_frame; }
const char* item_name(std::uint16_t shape) { return translate(special_items[item_index(shape)].name); }

// Returns null when no kind matches, unlike the table lookups above, which fall back to record 0.
const ShotKind* find_shot_kind(std::uint16_t kind) {
    const auto found = std::find_if(shot_kinds.begin(), shot_kinds.end(), [&](const ShotKind& s) { return s.kind == kind; });
    return found == shot_kinds.end() ? nullptr : &*found;
}

// Searches the 13 records in order; shapes absent from them, the spare weapons' shape 0 among
// them, get no class.
std::optional<std::uint32_t> weapon_overlay_class(std::uint16_t shape) {
    for (const OverlayRecord& record : overlay_records)
        if (record.weapon_shape == shape) return record.overlay_class;
    return std::nullopt;
}

std::uint16_t weapon_overlay_shape(std::uint16_t shape) {
    const auto overlay_class = weapon_overlay_class(shape);
    return overlay_class ? overlay_class_shapes[*overlay_class] : 0;
}

}  // namespace halvrost
