#pragma once
// The game's weapon rules, built into the engine: weapons, ammunition clips, shot kinds, special
// items, explosives and the overlay shapes that show a weapon in an actor's hands. Lookups by shape
// or number never fail; they fall back to record 0, 0 or none.

#include <cstdint>
#include <optional>
#include <span>

namespace halvrost {

struct WeaponInfo {
    std::uint16_t shape = 0;  // 0: no weapon
    std::uint16_t fire_sound = 0;
    std::uint16_t fire_delay = 0;  // kernel ticks before the avatar may fire again
    std::uint16_t ammo_index = 0;  // into the ammunition table; 0: uses no clips
    std::uint16_t burst = 0;       // shots per pull of the trigger
    std::uint8_t energy = 0;       // taken per shot by a weapon without ammunition
    std::uint8_t small_weapon = 0;  // selects the small-weapon stance and firing actions
    std::uint16_t icon_frame = 0;
    std::uint8_t reload_sound = 0;
    std::uint16_t shot_kind = 0;
};

struct ShotKind {
    std::uint16_t kind = 0;
    std::uint16_t damage_min = 0;
    std::uint16_t damage_max = 0;
    std::int8_t blast_radius = 0;  // steps of 16 world units; above 0 the shot explodes
    std::int8_t projectiles = 0;   // per firing; none when 0 or less
    std::uint16_t shield_cost = 0;
    std::uint8_t shield_mask = 0;  // 0x1 shield 1, 0x2 shield 2, 0x4 shields 3 and 4
    std::uint8_t no_scatter = 0;
    std::uint16_t speed = 0;
    std::uint16_t range = 0;  // in projectile steps
    std::uint8_t hit_sprite = 0;
};

// An ammunition clip; index 0 of the table stands for none.
struct AmmoInfo {
    std::uint16_t clip_shape = 0;
    std::uint16_t rounds = 0;  // per clip
    std::uint16_t icon_frame = 0;
    const char* name = "";  // English; shown through translate
};

// A special item or an explosive: its shape and its frame in the item-icon shape.
struct IconItem {
    std::uint16_t shape = 0;
    std::uint16_t icon_frame = 0;
    const char* name = "";  // English; shown through translate
};

inline constexpr std::uint32_t weapon_count = 21;

// The constant tables in index order (shot kinds in kind order).
std::span<const AmmoInfo> ammo_table();
std::span<const ShotKind> shot_kind_table();
std::span<const IconItem> special_item_table();
std::span<const IconItem> explosive_table();

// Record n for n 0 to 20; any other n gives record 0.
const WeaponInfo& weapon_info(std::uint32_t n);
// The first record with the shape; shape 0 or no match gives record 0.
const WeaponInfo& find_weapon(std::uint16_t shape);
// 1 to 20, or 0 for shape 0 or no match.
std::uint32_t weapon_index(std::uint16_t shape);
// The weapon's own name (never translated); "INVALID" when unknown.
const char* weapon_name(std::uint16_t shape);
std::uint16_t weapon_icon_frame(std::uint16_t shape);
std::uint16_t weapon_ammo_shape(std::uint16_t shape);
std::uint16_t weapon_clip_size(std::uint16_t shape);

// The BA-40 needs BA-41 clips except on the easiest difficulty (1). The weapons table is the one
// mutable table, shared by the whole program.
void apply_difficulty_to_weapons(int difficulty);

// The names of clips, explosives and special items come back translated, "INVALID" included.
std::uint16_t ammo_icon_frame(std::uint16_t shape);
const char* ammo_name(std::uint16_t shape);
// 0 to 8; 0 when the shape is no explosive.
std::uint32_t grenade_index(std::uint16_t shape);
std::uint16_t grenade_icon_frame(std::uint16_t shape);
const char* grenade_name(std::uint16_t shape);
// 0 to 11; 0 when the shape is no special item.
std::uint32_t item_index(std::uint16_t shape);
std::uint16_t item_icon_frame(std::uint16_t shape);
const char* item_name(std::uint16_t shape);

// The first record of that kind (kind 0 is record 0), or null.
const ShotKind* find_shot_kind(std::uint16_t kind);

// Weapon overlays: each weapon with an overlay has a class 0 to 4, each class one overlay shape.
inline constexpr std::uint32_t overlay_class_count = 5;
std::optional<std::uint32_t> weapon_overlay_class(std::uint16_t shape);
// The overlay shape of the weapon's class; 0 for a weapon without an overlay.
std::uint16_t weapon_overlay_shape(std::uint16_t shape);

}  // namespace halvrost
