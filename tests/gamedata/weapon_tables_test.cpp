/*
 * Checks the built-in weapon, ammunition, shot-kind, special-item and explosive tables row by row,
 * then the lookups by shape that read them. Any shape or index without a row yields record 0,
 * "INVALID", 0 or a null result. The weapon table is shared state that apply_difficulty_to_weapons
 * rewrites, so tests that read the BA-40's ammunition set a difficulty first, and the clip test
 * ends back on difficulty 1. Clip, explosive and item names go through the language state, which
 * the translation test resets before and after it points that state at a temporary folder.
 */
#include "gamedata/weapon_tables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "gamedata/languages.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

// Every built-in row, column by column as the game's rules list them.
TEST(WeaponTables, EveryRowMatchesTheRules) {
    // Difficulty 1 is set first because an earlier test may have left the shared table on another
    // difficulty; on difficulty 1 the BA-40 row below has ammo 0.
    apply_difficulty_to_weapons(1);
    struct WeaponRow {
        int shape;
        const char* name;
        // Fields follow the initializers' column order: shape, name, then the nine numbers in the
        // order they are compared below.
        int fire_sound, fire_delay, ammo, burst, energy, small, icon, reload, shot;
    };
    const std::vector<WeaponRow> weapon_rows = {
        {0, "INVALID", 0, 0, 0, 0, 0, 0, 0, 0, 0},     {814, "BA-40", 44, 12, 0, 1, 0, 1, 2, 43, 11},
        {815, "BA-41", 44, 9, 1, 2, 0, 1, 1, 43, 11},   {816, "PA-21", 8, 20, 0, 1, 25, 1, 7, 0, 5},
        {908, "EM-4", 67, 20, 0, 1, 135, 0, 3, 0, 15},  {818, "SG-A1", 85, 25, 2, 1, 0, 0, 0, 25, 2},
        {819, "RP-22", 44, 10, 3, 2, 0, 0, 6, 43, 1},   {820, "RP-32", 44, 6, 3, 3, 0, 0, 5, 43, 1},
        {910, "AR-7", 44, 10, 4, 1, 0, 0, 12, 43, 10},  {904, "GL-303", 100, 60, 5, 1, 0, 0, 8, 43, 3},
        {906, "PA-31", 2, 12, 0, 1, 35, 0, 9, 0, 5},    {909, "PL-1", 71, 6, 0, 1, 45, 0, 10, 0, 6},
        {907, "AC-88", 85, 10, 2, 1, 0, 0, 4, 43, 13},  {902, "UV-9", 137, 35, 0, 1, 210, 0, 11, 0, 14},
    };
    for (std::uint32_t i = 0; i < weapon_count; ++i) {
        // A spare differs from record 0 only in its burst of 1, which is how the lookup test tells
        // records 14 and 20 from the fallback record.
        const WeaponRow spare{0, "INVALID", 0, 0, 0, 1, 0, 0, 0, 0, 0};
        const WeaponRow& want = i < weapon_rows.size() ? weapon_rows[i] : spare;
        const WeaponInfo& w = weapon_info(i);
        SCOPED_TRACE("weapon " + std::to_string(i));
        EXPECT_EQ(w.shape, want.shape);
        EXPECT_EQ(w.fire_sound, want.fire_sound);
        EXPECT_EQ(w.fire_delay, want.fire_delay);
        EXPECT_EQ(w.ammo_index, want.ammo);
        EXPECT_EQ(w.burst, want.burst);
        EXPECT_EQ(w.energy, want.energy);
        EXPECT_EQ(w.small_weapon, want.small);
        EXPECT_EQ(w.icon_frame, want.icon);
        EXPECT_EQ(w.reload_sound, want.reload);
        EXPECT_EQ(w.shot_kind, want.shot);
        // Record 0 and every spare share shape 0, so the name and the reverse lookup are checked
        // only for real shapes; weapon_index(0) gives 0, never a spare's index.
        if (w.shape != 0) {
            EXPECT_STREQ(weapon_name(w.shape), want.name);
            EXPECT_EQ(weapon_index(w.shape), i);
        }
    }

    struct AmmoRow {
        int shape, rounds, icon;
        const char* name;
    };
    const std::vector<AmmoRow> ammo_rows = {{0, 0, 0, "INVALID"},        {829, 20, 8, "BA-41 CLIP"},
                                            {830, 12, 10, "SG-A1 CLIP"}, {831, 60, 9, "RP-22 CLIP"},
                                            {832, 8, 11, "AR-7 CLIP"},   {833, 10, 12, "GL-303 CLIP"}};
    // Asserted rather than expected, so the loop below never indexes past a shorter table.
    ASSERT_EQ(ammo_table().size(), ammo_rows.size());
    for (std::size_t i = 0; i < ammo_rows.size(); ++i) {
        SCOPED_TRACE("ammo " + std::to_string(i));
        EXPECT_EQ(ammo_table()[i].clip_shape, ammo_rows[i].shape);
        EXPECT_EQ(ammo_table()[i].rounds, ammo_rows[i].rounds);
        EXPECT_EQ(ammo_table()[i].icon_frame, ammo_rows[i].icon);
        EXPECT_STREQ(ammo_table()[i].name, ammo_rows[i].name);
    }

    // Columns are in the order gathered into got below: damage_min, damage_max, blast_radius,
    // projectiles, shield_cost, shield_mask, no_scatter, speed, range, hit_sprite.
    const std::vector<std::vector<int>> shot_rows = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},          {18, 25, 0, 1, 130, 7, 0, 12, 1000, 0},
        {10, 17, 0, 8, 80, 7, 0, 12, 1000, 0},   {200, 200, 10, 1, 0, 0, 1, 3, 1000, 1},
        {150, 150, 10, 1, 0, 0, 0, 1, 1000, 1},  {25, 45, 0, 1, 400, 6, 0, 4, 1000, 1},
        {15, 35, 0, 1, 375, 6, 1, 4, 1000, 1},   {5, 5, 0, 1, 0, 0, 0, 1, 1000, 1},
        {5, 5, 0, 1, 0, 0, 0, 1, 1000, 0},       {10, 15, 0, 1, 300, 6, 1, 1, 100, 1},
        {45, 80, 10, 3, 0, 0, 0, 3, 100, 1},     {14, 20, 0, 1, 80, 7, 0, 12, 1000, 0},
        {5, 5, 0, 1, 0, 0, 0, 1, 1000, 0},       {10, 17, 0, 5, 80, 7, 0, 12, 1000, 0},
        {250, 250, 4, 1, 2500, 4, 1, 3, 1000, 1}, {35, 55, 4, 1, 750, 4, 0, 3, 1000, 1},
    };
    ASSERT_EQ(shot_kind_table().size(), shot_rows.size());
    for (std::size_t kind = 0; kind < shot_rows.size(); ++kind) {
        const ShotKind& s = shot_kind_table()[kind];
        const std::vector<int> got = {s.damage_min, s.damage_max, s.blast_radius, s.projectiles, s.shield_cost,
                                      s.shield_mask, s.no_scatter, s.speed,        s.range,       s.hit_sprite};
        // Each record's kind field must equal its position, so a kind number can index the table
        // directly.
        EXPECT_EQ(s.kind, kind);
        EXPECT_EQ(got, shot_rows[kind]) << "shot kind " << kind;
    }

    struct IconRow {
        int shape, icon;
        const char* name;
    };
    const std::vector<IconRow> item_rows = {
        {0, 0, "INVALID"},          {849, 0, "MEDICAL KIT"},         {1236, 1, "DATA LINK"},
        {1325, 2, "INHIBITOR"},     {1326, 3, "IONIC GENERATOR"},    {1410, 25, "ENERGY CUBE"},
        {1327, 5, "PLASMA GENERATOR"}, {1375, 24, "DET PAC"},        {1328, 7, "GRAVITON GENERATOR"},
        {930, 22, "CHEMICAL BATTERY"}, {931, 21, "FUSION BATTERY"},  {932, 23, "FISSION BATTERY"},
    };
    const std::vector<IconRow> explosive_rows = {
        {0, 0, "INVALID"},           {835, 0, "GRENADE"},   {846, 1, "CONCUSSION GRENADE"},
        {847, 2, "NERVE GAS GRENADE"}, {848, 3, "EMP GRENADE"}, {1376, 4, "SPIDER BOMB"},
        {922, 5, "LAND MINE"},       {923, 7, "BLAST PAC"}, {924, 6, "FUSION PAC"},
    };
    // ASSERT_EQ inside the lambda returns only from the lambda, so a size mismatch in the item
    // table still lets the explosive table be checked.
    auto expect_icon_rows = [](std::span<const IconItem> table, const std::vector<IconRow>& rows) {
        ASSERT_EQ(table.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(table[i].shape, rows[i].shape) << i;
            EXPECT_EQ(table[i].icon_frame, rows[i].icon) << i;
            EXPECT_STREQ(table[i].name, rows[i].name) << i;
        }
    };
    expect_icon_rows(special_item_table(), item_rows);
    expect_icon_rows(explosive_table(), explosive_rows);

    const std::vector<std::pair<int, int>> overlays = {
        {814, 417}, {815, 417}, {816, 877}, {908, 879}, {819, 879}, {820, 879}, {906, 879},
        {910, 878}, {904, 878}, {909, 878}, {907, 878}, {902, 878}, {818, 827},
    };
    for (auto [weapon, overlay] : overlays) EXPECT_EQ(weapon_overlay_shape(weapon), overlay) << weapon;
}

TEST(WeaponTables, WeaponLookupsFallBackToRecordZero) {
    // Shapes 0 and 1 have no row, and find_weapon hands back record 0 itself, compared by address
    // rather than by contents.
    EXPECT_EQ(&find_weapon(0), &weapon_info(0));
    EXPECT_EQ(&find_weapon(1), &weapon_info(0));
    // Index 21 and -1, which wraps to the largest uint32, fall back to record 0, while 14 and 20
    // are spares with their own burst of 1.
    EXPECT_EQ(&weapon_info(21), &weapon_info(0));
    EXPECT_EQ(&weapon_info(static_cast<std::uint32_t>(-1)), &weapon_info(0));
    EXPECT_EQ(weapon_info(14).burst, 1);
    EXPECT_EQ(weapon_info(20).burst, 1);
    EXPECT_EQ(weapon_index(902), 13u);
    EXPECT_EQ(weapon_index(0), 0u);
    // 917 is not in the weapon table, so its index, name and icon frame all come from record 0.
    EXPECT_EQ(weapon_index(917), 0u);
    EXPECT_STREQ(weapon_name(902), "UV-9");
    EXPECT_STREQ(weapon_name(0), "INVALID");
    EXPECT_STREQ(weapon_name(917), "INVALID");
    EXPECT_EQ(weapon_icon_frame(910), 12);
    EXPECT_EQ(weapon_icon_frame(917), 0);
}

TEST(WeaponTables, ClipsFollowTheAmmunitionIndex) {
    apply_difficulty_to_weapons(2);
    // Clips follow the ammunition index: 815 has index 1, so clip 829 of 20 rounds; 816 has index
    // 0, so shape and size 0; 904 has index 5, so clip 833.
    EXPECT_EQ(weapon_clip_size(815), 20);
    EXPECT_EQ(weapon_ammo_shape(816), 0);
    EXPECT_EQ(weapon_clip_size(816), 0);
    EXPECT_EQ(weapon_ammo_shape(904), 833);
    EXPECT_EQ(weapon_clip_size(917), 0);

    // The BA-40 takes BA-41 clips except on difficulty 1; only record 1 changes.
    const struct {
        int difficulty;
        int clip_shape, clip_size;
    } cases[] = {{1, 0, 0}, {2, 829, 20}, {4, 829, 20}, {0, 829, 20}, {1, 0, 0}};
    for (auto c : cases) {
        apply_difficulty_to_weapons(c.difficulty);
        EXPECT_EQ(weapon_ammo_shape(814), c.clip_shape) << c.difficulty;
        EXPECT_EQ(weapon_clip_size(814), c.clip_size) << c.difficulty;
        EXPECT_EQ(weapon_info(2).ammo_index, 1);
    }
}

TEST(WeaponTables, IconLookupsByShape) {
    // Shapes 0 and 834 are not clip shapes in the ammunition table, so their icon frame is 0.
    EXPECT_EQ(ammo_icon_frame(0), 0);
    EXPECT_EQ(ammo_icon_frame(831), 9);
    EXPECT_EQ(ammo_icon_frame(834), 0);

    EXPECT_EQ(grenade_index(835), 1u);
    EXPECT_EQ(grenade_icon_frame(835), 0);
    EXPECT_EQ(grenade_icon_frame(923), 7);
    EXPECT_EQ(grenade_icon_frame(924), 6);
    EXPECT_EQ(grenade_index(0), 0u);
    // 849 is a special-item shape, so the explosive lookup misses it; item_index(835) below misses
    // a grenade the same way.
    EXPECT_EQ(grenade_index(849), 0u);

    EXPECT_EQ(item_index(1410), 5u);
    EXPECT_EQ(item_icon_frame(1410), 25);
    EXPECT_EQ(item_index(835), 0u);
    EXPECT_EQ(item_icon_frame(835), 0);
}

TEST(WeaponTables, ShotKindsAndOverlayClasses) {
    // Pointers into the table come back for kinds 0 to 15, while 16, one past the sixteen rows,
    // and 0xFFFF give nullptr.
    EXPECT_EQ(find_shot_kind(0), &shot_kind_table()[0]);
    EXPECT_EQ(find_shot_kind(15), &shot_kind_table()[15]);
    EXPECT_EQ(find_shot_kind(16), nullptr);
    EXPECT_EQ(find_shot_kind(0xFFFF), nullptr);

    EXPECT_EQ(weapon_overlay_shape(818), 827);
    EXPECT_EQ(weapon_overlay_shape(917), 0);
    EXPECT_EQ(weapon_overlay_shape(0), 0);
    EXPECT_EQ(weapon_overlay_class(816), 1u);
    EXPECT_EQ(weapon_overlay_class(917), std::nullopt);
}

// Clip, explosive and item names go through the language in effect, "INVALID" included; weapon
// names never do.
TEST(WeaponTables, NamesAndTranslation) {
    // Reset before and after, so the folder set here does not leak into other tests.
    reset_language_state();
    testing::TempDir dir;
    std::filesystem::create_directories(dir / "languages/fr");
    // The UV-9 entry shows that weapon names ignore a translation even when one exists.
    std::ofstream(dir / "languages/fr/port.txt", std::ios::binary)
        << "INVALID=INVALIDE\nGRENADE=GRENADE A MAIN\nBA-41 CLIP=CHARGEUR BA-41\nMEDICAL KIT=TROUSSE\nUV-9=X\n";
    set_languages_folder(dir / "languages");

    const struct {
        const char* (*lookup)(std::uint16_t);
        std::uint16_t shape;
        const char* name;
    } cases[] = {
        {ammo_name, 829, "CHARGEUR BA-41"}, {ammo_name, 830, "SG-A1 CLIP"}, {ammo_name, 0, "INVALIDE"},
        {ammo_name, 835, "INVALIDE"},       {grenade_name, 835, "GRENADE A MAIN"},
        {grenade_name, 924, "FUSION PAC"},  {grenade_name, 829, "INVALIDE"},
        {item_name, 849, "TROUSSE"},        {item_name, 932, "FISSION BATTERY"},
        {item_name, 1, "INVALIDE"},         {weapon_name, 902, "UV-9"},
        {weapon_name, 917, "INVALID"},
    };
    // 830 and 924 have no entry and stay in English; 835 given to ammo_name and 829 given to
    // grenade_name miss their tables and get the translated "INVALID".
    for (const auto& c : cases) EXPECT_STREQ(c.lookup(c.shape), c.name) << c.shape;
    reset_language_state();
}

}  // namespace
}  // namespace halvrost
