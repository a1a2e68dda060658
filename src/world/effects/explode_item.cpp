// Explosions: the sprite, the sounds and the blast that damages every item in a square around the
// centre, each with a falloff by distance for the explosive shot kinds.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "gamedata/random.h"
#include "gamedata/weapon_tables.h"
#include "world/combat/apply_damage.h"
#include "world/combat/wounds.h"
#include "world/directions.h"
#include "world/explosions.h"
#include "world/sprites.h"
#include "world/world.h"

namespace halvrost {

namespace {

// The shot kind whose damage range and radius every explosion scales; it is also the kind the
// blast reports.
constexpr std::uint16_t explosion_shot_kind = 4;
constexpr std::uint16_t projectile_shape = 473;  // shots are never damaged by blasts
// Blast damage above this is cut down before falloff.
constexpr std::int32_t max_blast_damage = 250;
constexpr std::int32_t falloff_step = 48;        // world units per division of the damage
// The sprite runs frames 0 to 39 with a delay of 1.
constexpr std::int32_t sprite_last_frame = 39, sprite_delay = 1;
constexpr std::int32_t max_rumble = 2;
constexpr std::int32_t loud_bang = 108, soft_bang = 28;

struct Explosion {
    std::int32_t damage = 0;
    std::int32_t radius = 0;
};

// Kinds 0, 1 and 2 divide shot kind 4's damage and radius by 3, 2 and 1. Other kinds (scripts may
// pass any) divide by kind + 1, at least 1.
std::int32_t divisor(std::int32_t kind) {
    if (kind >= 0 && kind <= 2) return 3 - kind;
    return std::max(1, kind + 1);
}

// Damage is a uniform draw from damage_min to damage_max and is not yet divided by q; the radius
// is divided here. An unknown shot kind gives no damage and no radius.
Explosion full_explosion(World& world, std::int32_t q) {
    const ShotKind* shot = find_shot_kind(explosion_shot_kind);
    if (!shot) return {};
    const auto span = static_cast<std::uint16_t>(shot->damage_max - shot->damage_min + 1);
    return {random_mod(world.random_state, span) + shot->damage_min, shot->blast_radius / q};
}

std::uint16_t sprite_shape(World& world, std::int32_t kind) {
    static constexpr std::array<std::uint16_t, 2> small{796, 799};
    static constexpr std::array<std::uint16_t, 3> medium{806, 800, 801};
    static constexpr std::array<std::uint16_t, 3> large{804, 803, 805};
    // Kind 0 picks from the small set, kind 1 from the medium set, and any other kind from the
    // large set. The draw uses lcg_state, not random_state.
    if (kind == 0) return small[static_cast<std::size_t>(lcg_random(world.lcg_state, small.size()))];
    if (kind == 1) return medium[static_cast<std::size_t>(lcg_random(world.lcg_state, medium.size()))];
    return large[static_cast<std::size_t>(lcg_random(world.lcg_state, large.size()))];
}

// The middle of the item's box (its position without type flags).
WorldPosition box_middle(const World& world, const Item& item) {
    WorldPosition at = world.world_position(item);
    if (const ShapeInfo* info = world.shape_info(item.shape)) {
        // Moves back 8 units per footprint step in x and y and up 4 per step in z. Without shape
        // info the position stays as it is.
        at.x -= 8 * info->footprint_x;
        at.y -= 8 * info->footprint_y;
        at.z += 4 * info->footprint_z;
    }
    return at;
}

void play_bang(World& world) {
    // The sound is drawn before the audio check, so random_state advances even without audio.
    const std::int32_t sound = random_mod(world.random_state, 2) != 0 ? loud_bang : soft_bang;
    if (world.audio) world.audio->sound_sources().play_once(world, sound, world.controlled_npc);
}

bool blast_skips(const World& world, const Blast& blast, const Item& item) {
    // Removed items, shots and the exploding item itself are never hit. The spared item is hit
    // only when it is the controlled NPC.
    if (item.z == removed_z || item.shape == projectile_shape || item.id == blast.source) return true;
    return item.id == blast.spared && item.id != world.controlled_npc;
}

std::int32_t falloff(const Blast& blast, WorldPosition at, std::int32_t m) {
    // Only shot kinds 3, 4 and 10 fall off. Distance is the largest of the 16-bit-wrapped x and y
    // gaps and the z gap. Example: 100 units divides the damage by 2, and anything under 96 keeps
    // full damage.
    if (blast.shot_kind != 3 && blast.shot_kind != 4 && blast.shot_kind != 10) return m;
    const std::int32_t dx = std::abs(static_cast<std::int16_t>(blast.centre.x - at.x));
    const std::int32_t dy = std::abs(static_cast<std::int16_t>(blast.centre.y - at.y));
    const std::int32_t distance = std::max({dx, dy, std::abs(blast.centre.z - at.z)});
    return m / std::max(1, distance / falloff_step);
}

}  // namespace

void explode_item(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item, std::int32_t kind,
                  bool destroy, bool blast) {
    Item* found = world.find_item(item);
    if (!found || found->z == removed_z) return;
    // Unmarking comes before the re-entry test, so a repeated call still clears the active mark.
    world.unmark_active(*found);
    // The exploding_low flag keeps a chain of blasts from exploding the same item twice.
    if (found->has(item_flag::exploding_low)) return;
    found->flags |= item_flag::exploding_low | item_flag::exploding_high;
    raise(world.hooks.note_barrel, item);
    // The hook may remove the item, so it is looked up again.
    if (!world.find_item(item)) return;
    raise(world.hooks.rumble, std::clamp(kind, 0, max_rumble));
    if (world.audio) world.audio->sound_sources().stop_item(item);

    // The random draws always happen in the same order, damage and then sprite, whether or not
    // there is a blast.
    const std::int32_t q = divisor(kind);
    const Explosion full = full_explosion(world, q);
    const std::uint16_t shape = sprite_shape(world, kind);
    start_sprite(kernel, world, shape, 0, sprite_last_frame, sprite_delay, box_middle(world, *world.find_item(item)));
    if (!blast) {
        if (destroy) world.destroy_item(item);
        play_bang(world);
        return;
    }
    const Item* exploding = world.find_item(item);
    if (!exploding) return;
    // Only the low byte of z serves as the blast's height.
    const WorldPosition centre{exploding->x, exploding->y, exploding->z & 0xFF};
    play_bang(world);
    // Damage is divided by q here, and the radius already was. With kind 0, a draw of 90 deals 30,
    // and a radius of 6 becomes 2, which reaches 32 units.
    blast_damage(kernel, world, anim,
                 {.centre = centre, .radius = full.radius, .damage = full.damage / q,
                  .shot_kind = explosion_shot_kind, .source = item});
    // Destruction waits until the blast is done and is skipped if the blast already removed the
    // item.
    if (destroy && world.find_item(item)) world.destroy_item(item);
}

void blast_damage(Kernel& kernel, World& world, const AnimDat& anim, const Blast& blast) {
    // Example: damage 300 with a radius of 2 reaches items up to 32 units from the centre, each
    // starting from at most 250 before falloff.
    const std::int32_t m0 = std::min(blast.damage, max_blast_damage);
    const std::int32_t reach = 16 * blast.radius;
    const WorldPosition c = blast.centre;
    for (const std::uint16_t id : world.items_in_area(c.x - reach, c.y - reach, c.x + reach, c.y + reach)) {
        const Item* item = world.find_item(id);
        if (!item || blast_skips(world, blast, *item)) continue;
        const WorldPosition at = world.world_position(*item);
        const std::int32_t m = falloff(blast, at, m0);
        const int direction = direction_16(c.x, c.y, at.x, at.y);
        // Items that are not NPCs also get the item hit hook, with blast set, before the damage.
        if (!is_npc_id(id))
            raise(world.hooks.item_hit, ItemHit{.item = id, .weapon = blast.shot_kind, .blast = 1, .from_x = c.x,
                                                .from_y = c.y, .from_z = c.z, .hit_x = at.x, .hit_y = at.y,
                                                .hit_z = at.z});
        // The hook may have removed the item.
        if (!world.find_item(id)) continue;
        // The wound state is taken before the damage and passed to the report after it.
        const WoundProbe probe = probe_wound(world, id);
        apply_damage(kernel, world, anim,
                     {.target = id, .direction = direction, .damage = m, .shot_kind = blast.shot_kind, .point = c});
        report_wound(world, probe, blast.shot_kind, c);
    }
}

}  // namespace halvrost
